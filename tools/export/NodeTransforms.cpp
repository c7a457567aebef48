/*
 * Turns affine matrices into the unit quaternions and scales that a glTF node can hold, in
 * functions that share no state. Matrices are read as m[row][column] and act on column vectors, so
 * each column is the image of one axis. SplitLinear yields one turn and one scale, SplitSheared a
 * turn, a scale and another turn, and ColumnsOrthogonal tells whether the first is enough. Before
 * calling QuatOfRotation both splits move a mirror into the sign of the x scale, since a
 * quaternion cannot hold one.
 */
#include "tools/export/NodeTransforms.h"

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Written as !(length > 0) so that NaN fails the test as well; zero, NaN and infinite lengths all
// give the identity.
Quat Unit(Quat q) {
  double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  if (!(length > 0) || !std::isfinite(length)) return {0, 0, 0, 1};
  for (double& c : q) c /= length;
  return q;
}

}  // namespace

Quat UnitQuat(Quat q) { return Unit(q); }

Quat QuatOfDegrees(double degrees, Vec3 axis) {
  double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
  if (!(length > 0) || !std::isfinite(length) || !std::isfinite(degrees)) return {0, 0, 0, 1};
  // Dividing the sine by the axis length normalises the axis on the way: 90 degrees about (0, 2,
  // 0) gives s = 0.7071 / 2, hence y = 0.7071 and w = 0.7071.
  double half = degrees * Pi / 360.0, s = std::sin(half) / length;
  return Unit({axis.x * s, axis.y * s, axis.z * s, std::cos(half)});
}

// The turn b acts first and a after it, as in the matrix product a * b, so the order of the
// arguments matters.
Quat QuatProduct(const Quat& a, const Quat& b) {
  return Unit({a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
               a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
               a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
               a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]});
}

// Each branch divides by four times one component of the quaternion, chosen so that it is not near
// zero: w while the trace is positive, otherwise the one of the largest diagonal element. A half
// turn about x has the diagonal 1, -1, -1, so the second branch gets s = 4 and x = 1, where w is
// 0. The input must be a pure rotation, without scale or mirror.
Quat QuatOfRotation(const Affine& r) {
  const double(&m)[3][3] = r.m;
  double trace = m[0][0] + m[1][1] + m[2][2];
  Quat q;
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2;
    q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25 * s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2;
    q = {0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
  } else if (m[1][1] > m[2][2]) {
    double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2;
    q = {(m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
  } else {
    double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2;
    q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s};
  }
  return Unit(q);
}

Quat SameSide(const Quat& q, const Quat& previous) {
  double dot = q[0] * previous[0] + q[1] * previous[1] + q[2] * previous[2] + q[3] * previous[3];
  return dot < 0 ? Quat{-q[0], -q[1], -q[2], -q[3]} : q;
}

double Determinant(const Affine& a) {
  const double(&m)[3][3] = a.m;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

RotationAndScale SplitLinear(const Affine& linear) {
  RotationAndScale split;
  double columns[3][3];
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) columns[c][r] = linear.m[r][c];
  double length[3];
  for (int c = 0; c < 3; ++c)
    length[c] = std::sqrt(columns[c][0] * columns[c][0] + columns[c][1] * columns[c][1] + columns[c][2] * columns[c][2]);
  double det = Determinant(linear);
  if (!std::isfinite(det) || std::fabs(det) < 1e-12 || !(length[0] > 0 && length[1] > 0 && length[2] > 0)) {
    // Flat or broken: the scale along the axes alone.
    for (int c = 0; c < 3; ++c) split.scale[c] = std::isfinite(linear.m[c][c]) ? linear.m[c][c] : 1;
    return split;
  }
  // A negative length reverses the first axis when it is divided out, which makes the frame
  // right-handed and leaves the product unchanged. The diagonal 2, 3, -4 becomes the scale -2, 3,
  // 4 and a half turn about y.
  if (det < 0) length[0] = -length[0];
  // Gram-Schmidt on the scaled-out columns: a right-handed frame.
  double u[3][3];
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) u[c][r] = columns[c][r] / length[c];
  auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  auto normalize = [](double* a) {
    double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    for (int r = 0; r < 3; ++r) a[r] /= l;
  };
  normalize(u[0]);
  double d = dot(u[1], u[0]);
  for (int r = 0; r < 3; ++r) u[1][r] -= d * u[0][r];
  normalize(u[1]);
  // The third axis is the cross product of the other two, so the frame stays square even for
  // sheared input; the third column gives only its length, as the scale.
  u[2][0] = u[0][1] * u[1][2] - u[0][2] * u[1][1];
  u[2][1] = u[0][2] * u[1][0] - u[0][0] * u[1][2];
  u[2][2] = u[0][0] * u[1][1] - u[0][1] * u[1][0];
  Affine rotation;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) rotation.m[r][c] = u[c][r];
  split.rotation = QuatOfRotation(rotation);
  split.scale = {length[0], length[1], length[2]};
  return split;
}

Affine NormalTransform(const Affine& a) {
  const double(&m)[3][3] = a.m;
  Affine n;
  // The cofactor matrix is the inverse transpose times the determinant; the length is normalised later.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      n.m[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
    }
  // The cofactors carry the determinant's sign, which would turn the normals of a mirrored matrix
  // round.
  if (Determinant(a) < 0)
    for (auto& row : n.m)
      for (double& e : row) e = -e;
  return n;
}

Vec3 UnitOrUp(double x, double y, double z) {
  double length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 1e-20) || !std::isfinite(length)) return Vec3{0, 1, 0};
  return Vec3{float(x / length), float(y / length), float(z / length)};
}

bool ColumnsOrthogonal(const Affine& a) {
  double length[3] = {0, 0, 0};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) length[c] += a.m[r][c] * a.m[r][c];
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      double dot = 0;
      for (int r = 0; r < 3; ++r) dot += a.m[r][i] * a.m[r][j];
      // The lengths are squared, so the root is the product of two column lengths and the test
      // bounds the cosine between them; the added 1e-12 lets columns of zero length pass.
      if (std::fabs(dot) > 1e-6 * std::sqrt(length[i] * length[j]) + 1e-12) return false;
    }
  return true;
}

TurnScaleTurn SplitSheared(const Affine& m) {
  // The eigenvectors of M^T M by Jacobi rotations are V, the square roots of its eigenvalues D.
  double a[3][3], v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      a[i][j] = 0;
      for (int k = 0; k < 3; ++k) a[i][j] += m.m[k][i] * m.m[k][j];
    }
  for (int sweep = 0; sweep < 50; ++sweep) {
    double off = std::fabs(a[0][1]) + std::fabs(a[0][2]) + std::fabs(a[1][2]);
    if (off < 1e-15 * (std::fabs(a[0][0]) + std::fabs(a[1][1]) + std::fabs(a[2][2]) + 1e-300)) break;
    for (int p = 0; p < 2; ++p)
      for (int q = p + 1; q < 3; ++q) {
        if (a[p][q] == 0) continue;
        // The smaller of the two turns that clear a[p][q], at most 45 degrees. For the shear x +
        // y, a starts with 1, 1 and 1, 2 in its upper left, so theta = 0.5 and t = 0.618; the
        // diagonal becomes 0.382 and 2.618, whose roots 0.618 and 1.618 are the scales.
        const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const double t = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1 / std::sqrt(t * t + 1), s = t * c;
        for (int k = 0; k < 3; ++k) {
          const double kp = a[k][p], kq = a[k][q];
          a[k][p] = c * kp - s * kq;
          a[k][q] = s * kp + c * kq;
        }
        for (int k = 0; k < 3; ++k) {
          const double pk = a[p][k], qk = a[q][k];
          a[p][k] = c * pk - s * qk;
          a[q][k] = s * pk + c * qk;
        }
        for (int k = 0; k < 3; ++k) {
          const double kp = v[k][p], kq = v[k][q];
          v[k][p] = c * kp - s * kq;
          v[k][q] = s * kp + c * kq;
        }
      }
  }
  Affine vm;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) vm.m[i][j] = v[i][j];
  // An eigenvector may be negated freely: u is computed from vm afterwards, so the three factors
  // still multiply to M.
  if (Determinant(vm) < 0)
    for (int i = 0; i < 3; ++i) vm.m[i][2] = -vm.m[i][2];
  // U = M V D^-1, column by column; a column of no length is made from the others.
  TurnScaleTurn split;
  Affine u = m * vm;
  for (int c = 0; c < 3; ++c) {
    double length = 0;
    for (int r = 0; r < 3; ++r) length += u.m[r][c] * u.m[r][c];
    length = std::sqrt(length);
    split.scale[size_t(c)] = length;
    if (length > 1e-12)
      for (int r = 0; r < 3; ++r) u.m[r][c] /= length;
  }
  if (!(split.scale[2] > 1e-12)) {
    u.m[0][2] = u.m[1][0] * u.m[2][1] - u.m[2][0] * u.m[1][1];
    u.m[1][2] = u.m[2][0] * u.m[0][1] - u.m[0][0] * u.m[2][1];
    u.m[2][2] = u.m[0][0] * u.m[1][1] - u.m[1][0] * u.m[0][1];
  }
  // vm is a proper rotation by now, so a mirror in M shows up here. Negating both the column and
  // its scale leaves their product as it was.
  if (Determinant(u) < 0) {
    for (int r = 0; r < 3; ++r) u.m[r][0] = -u.m[r][0];
    split.scale[0] = -split.scale[0];
  }
  Affine vt;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) vt.m[i][j] = vm.m[j][i];
  split.first = QuatOfRotation(u);
  split.second = QuatOfRotation(vt);
  return split;
}
