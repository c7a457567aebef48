#include "gamedata/math/Affine.h"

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
