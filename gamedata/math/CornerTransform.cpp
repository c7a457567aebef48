/*
 * Works out a matrix for normals once, in the constructor, so that carrying a corner costs only
 * multiplications. No division by the determinant takes place, so a flattening matrix still gives
 * finite numbers.
 */
#include "gamedata/math/CornerTransform.h"

#include <cstddef>

CornerTransform::CornerTransform(const std::array<float, 16>& matrix) {
  for (size_t i = 0; i < 16; ++i) m[i] = matrix[i];
  // Cofactors of the linear part: the inverse transpose times the determinant.
  auto a = [this](int row, int column) { return m[column * 4 + row]; };
  double c[3][3];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      // Cyclic indices give each cofactor its sign without a separate factor of -1.
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      c[r][k] = a(r1, k1) * a(r2, k2) - a(r1, k2) * a(r2, k1);
    }
  const double determinant = a(0, 0) * c[0][0] + a(0, 1) * c[0][1] + a(0, 2) * c[0][2];
  // Cofactors carry the determinant's sign, so a mirroring matrix would turn normals round:
  // scaling x by -1 gives diagonal 1, -1, -1, corrected here to -1, 1, 1.
  const double sign = determinant < 0 ? -1.0 : 1.0;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) normal[r * 3 + k] = c[r][k] * sign;
}

void CornerTransform::Point(const float* in, float* out) const {
  for (int r = 0; r < 3; ++r)
    out[r] = static_cast<float>(m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r]);
}

void CornerTransform::Normal(const float* in, float* out) const {
  for (int r = 0; r < 3; ++r)
    out[r] = static_cast<float>(normal[r * 3] * in[0] + normal[r * 3 + 1] * in[1] + normal[r * 3 + 2] * in[2]);
}
