// Three 32-bit floats and the few vector helpers the readers' records, the
// camera and the model drawing share. Everything is passed and returned by value.
#pragma once

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

Vec3 Cross(Vec3 a, Vec3 b);
float Magnitude(Vec3 v);
// a - b, component by component.
Vec3 Subtract(Vec3 a, Vec3 b);
// v divided by its length. A zero vector gives non-finite components: callers
// that can meet one check the result (see Camera).
Vec3 Normalize(Vec3 v);
// Unit normal of the triangle t0, t1, t2: the side from which the corners run
// clockwise in a right-handed frame.
Vec3 TriangleNormal(const Vec3 t[3]);
