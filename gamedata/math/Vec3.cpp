#include "gamedata/math/Vec3.h"

#include <cmath>

Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Magnitude(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vec3 Subtract(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Vec3 Normalize(Vec3 v) {
  float length = Magnitude(v);
  return {v.x / length, v.y / length, v.z / length};
}

Vec3 TriangleNormal(const Vec3 t[3]) { return Normalize(Cross(Subtract(t[2], t[0]), Subtract(t[1], t[0]))); }
