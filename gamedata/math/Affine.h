// Affine transforms of points in double precision, column vectors: p' = m p + t.
// Model transforms are worked out with these wherever the result must not
// depend on a GL matrix stack (culling boxes, key poses).
#pragma once

#include <array>

#include "gamedata/math/Vec3.h"

struct Affine {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double t[3] = {0, 0, 0};

  // This transform after b: (a * b) p = a (b p).
  Affine operator*(const Affine& b) const;
  void Apply(const double p[3], double out[3]) const;
};

Affine Translate(double x, double y, double z);
Affine Scale(Vec3 s);
// glRotate's matrix: degrees about an axis it normalises itself (none for a zero axis).
Affine RotateDegrees(double degrees, Vec3 axis);
// Nine floats as three columns, as model files store a node's matrix.
Affine ColumnMatrix(const std::array<float, 9>& e);
// Column-major, as glMultMatrixf takes it.
std::array<float, 16> GlMatrixOf(const Affine& a);
