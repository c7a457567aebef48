// The view volume as six planes taken from the current projection and
// model-view matrices, with two conservative visibility tests. Each drawing
// routine keeps its own for one call and extracts it after setting up its
// transforms, so the planes are in the coordinates it draws in.
#pragma once

// A point is inside when a*x + b*y + c*z + d > 0; after extraction (a, b, c) has
// unit length, so that value is the point's signed distance.
struct Plane {
  float a = 0, b = 0, c = 0, d = 0;
};

class Frustum {
 public:
  enum : int { Right, Left, Bottom, Top, Far, Near, PlaneCount };

  Plane planes[PlaneCount];

  // Reads both matrices from the current GL context. Without a context they read
  // as zeros and nothing is visible.
  void Extract();
  // The same from matrices given in OpenGL's column order.
  void ExtractFrom(const float projection[16], const float modelview[16]);
  // Divides the plane by the length of (a, b, c); a plane of zero length is left alone.
  void NormalizePlane(int index);

  // False only when one plane has all eight corners of the box on its outer side;
  // a corner exactly on a plane is outside it. Boxes beside an edge or a corner
  // of the volume therefore pass.
  bool CubeVisible(float x, float y, float z, float halfEdge) const;
  // The same with a half extent per axis. Only the culling build calls it.
  bool BoxVisible(float x, float y, float z, float halfX, float halfY, float halfZ) const;
  // True when all eight corners of the box are inside every plane.
  bool BoxInside(float x, float y, float z, float halfX, float halfY, float halfZ) const;
};
