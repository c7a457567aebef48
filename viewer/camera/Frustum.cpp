#include "viewer/camera/Frustum.h"

#include <GL/gl.h>

#include <cmath>

void Frustum::Extract() {
  float projection[16] = {};
  float modelview[16] = {};
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  ExtractFrom(projection, modelview);
}

void Frustum::ExtractFrom(const float projection[16], const float modelview[16]) {
  const float* p = projection;
  const float* m = modelview;
  // Clip matrix = projection x model-view, column by column like GL keeps it.
  float c[16];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      c[4 * j + i] = m[4 * j] * p[i] + m[4 * j + 1] * p[4 + i] + m[4 * j + 2] * p[8 + i] + m[4 * j + 3] * p[12 + i];
    }
  }

  // Each plane is the w row plus or minus one of the x, y, z rows of the clip matrix.
  struct Recipe {
    int index;
    int row;
    float sign;
  };
  const Recipe recipes[PlaneCount] = {
      {Right, 0, -1}, {Left, 0, 1}, {Bottom, 1, 1}, {Top, 1, -1}, {Far, 2, -1}, {Near, 2, 1},
  };
  for (const Recipe& recipe : recipes) {
    int r = recipe.row;
    Plane& plane = planes[recipe.index];
    plane.a = c[3] + recipe.sign * c[r];
    plane.b = c[7] + recipe.sign * c[4 + r];
    plane.c = c[11] + recipe.sign * c[8 + r];
    plane.d = c[15] + recipe.sign * c[12 + r];
    NormalizePlane(recipe.index);
  }
}

void Frustum::NormalizePlane(int index) {
  if (index < 0 || index >= PlaneCount) return;
  Plane& plane = planes[index];
  float length = std::sqrt(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c);
  if (!(length > 0) || !std::isfinite(length)) return;
  plane.a /= length;
  plane.b /= length;
  plane.c /= length;
  plane.d /= length;
}

bool Frustum::CubeVisible(float x, float y, float z, float halfEdge) const {
  return BoxVisible(x, y, z, halfEdge, halfEdge, halfEdge);
}

bool Frustum::BoxVisible(float x, float y, float z, float halfX, float halfY, float halfZ) const {
  const float x0 = x - halfX, x1 = x + halfX;
  const float y0 = y - halfY, y1 = y + halfY;
  const float z0 = z - halfZ, z1 = z + halfZ;
  for (const Plane& p : planes) {
    auto inside = [&p](float cx, float cy, float cz) { return p.a * cx + p.b * cy + p.c * cz + p.d > 0; };
    // Corner order: x varies fastest, then y, then z; stop at the first corner inside.
    if (inside(x0, y0, z0) || inside(x1, y0, z0) || inside(x0, y1, z0) || inside(x1, y1, z0) ||
        inside(x0, y0, z1) || inside(x1, y0, z1) || inside(x0, y1, z1) || inside(x1, y1, z1)) {
      continue;
    }
    return false;
  }
  return true;
}

bool Frustum::BoxInside(float x, float y, float z, float halfX, float halfY, float halfZ) const {
  for (const Plane& p : planes) {
    for (int corner = 0; corner < 8; ++corner) {
      float cx = corner & 1 ? x + halfX : x - halfX;
      float cy = corner & 2 ? y + halfY : y - halfY;
      float cz = corner & 4 ? z + halfZ : z - halfZ;
      if (!(p.a * cx + p.b * cy + p.c * cz + p.d > 0)) return false;
    }
  }
  return true;
}
