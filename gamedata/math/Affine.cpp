#include "gamedata/math/Affine.h"

#include <algorithm>
#include <cmath>

Affine Affine::operator*(const Affine& b) const {
  Affine r;
  for (int i = 0; i < 3; ++i) {
    r.t[i] = t[i];
    for (int j = 0; j < 3; ++j) {
      r.m[i][j] = 0;
      for (int k = 0; k < 3; ++k) r.m[i][j] += m[i][k] * b.m[k][j];
      r.t[i] += m[i][j] * b.t[j];
    }
  }
  return r;
}

void Affine::Apply(const double p[3], double out[3]) const {
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + t[i];
}

Affine Translate(double x, double y, double z) {
  Affine a;
  a.t[0] = x;
  a.t[1] = y;
  a.t[2] = z;
  return a;
}

Affine Scale(Vec3 s) {
  Affine a;
  a.m[0][0] = s.x;
  a.m[1][1] = s.y;
  a.m[2][2] = s.z;
  return a;
}

Affine RotateDegrees(double degrees, Vec3 axis) {
  Affine a;
  double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
  if (!(length > 0)) return a;
  double x = axis.x / length, y = axis.y / length, z = axis.z / length;
  double radians = degrees * 3.14159265358979323846 / 180.0, c = std::cos(radians), s = std::sin(radians), k = 1 - c;
  double m[3][3] = {{x * x * k + c, x * y * k - z * s, x * z * k + y * s},
                    {y * x * k + z * s, y * y * k + c, y * z * k - x * s},
                    {x * z * k - y * s, y * z * k + x * s, z * z * k + c}};
  std::copy(&m[0][0], &m[0][0] + 9, &a.m[0][0]);
  return a;
}

Affine ColumnMatrix(const std::array<float, 9>& e) {
  Affine a;
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) a.m[row][column] = e[static_cast<size_t>(column * 3 + row)];
  return a;
}

std::array<float, 16> GlMatrixOf(const Affine& a) {
  std::array<float, 16> out{};
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) out[static_cast<size_t>(column * 4 + row)] = static_cast<float>(a.m[row][column]);
  for (int row = 0; row < 3; ++row) out[static_cast<size_t>(12 + row)] = static_cast<float>(a.t[row]);
  out[15] = 1;
  return out;
}
