// A corner's point and normal carried by a column-major matrix (GL's order), in
// double precision: the point by the matrix, the normal by the inverse transpose of
// its linear part, as GL carries normals (GL_NORMALIZE, which lighting turns on,
// takes care of the length). What puts a placed model's corners into its world's
// frame once, instead of GL doing it every frame.
#pragma once

#include <array>

class CornerTransform {
 public:
  explicit CornerTransform(const std::array<float, 16>& matrix);

  // Three floats in, three out.
  void Point(const float* in, float* out) const;
  void Normal(const float* in, float* out) const;

 private:
  double m[16];
  double normal[9];  // row-major inverse transpose, up to the determinant's sign and size
};
