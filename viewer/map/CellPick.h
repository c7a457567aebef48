// Which cell of the map a ray meets: the ray from the camera through the centre
// of the picture, against the surfaces of the altitude grid's cells (or, without
// one, the ground's tops). Plain arithmetic in ground-local coordinates (x east,
// y north from the south-west corner, heights growing downwards), so tests and
// any drawing can ask it without GL.
#pragma once

#include <cstdint>

#include "gamedata/formats/GatData.h"
#include "gamedata/formats/GndData.h"
#include "gamedata/math/Vec3.h"
#include "viewer/map/CellTints.h"

struct GroundRay {
  Vec3 origin;     // ground-local
  Vec3 direction;  // any length
};

struct CellHit {
  bool hit = false;
  Vec3 point;        // ground-local, where the ray meets the surface
  int32_t x = 0;     // the GAT cell: x east, y north, from the south-west corner
  int32_t y = 0;
  double distance = 0;  // along the ray, in units of its direction's length
};

// The first surface the ray meets in front of its origin: the grid's cells when
// it has any (at their own heights), else the ground's cell tops (each as four
// GAT cells). Cells not held (a short file) and cells whose corners are not
// finite are passed by; a ray that passes over one cell's edge and under the
// next one's meets the step between them, and the taller cell is the one met.
// Each cell is split into the two triangles its quad is drawn as: south-west,
// south-east, north-east and south-west, north-east, north-west.
CellHit PickCell(const GroundRay& ray, const GatData* gat, const GndData* ground);

// The camera's frame (what Camera holds) to ground-local and back, for a scene
// drawn as the viewer draws a ground or a world: moved down 50, z mirrored, the
// map centred on the origin.
Vec3 GroundLocalFromView(Vec3 point, const MapExtent& extent);
Vec3 GroundLocalDirectionFromView(Vec3 direction);
Vec3 ViewFromGroundLocal(Vec3 point, const MapExtent& extent);
// The GAT cell a ground-local point lies over (outside the map as well).
void CellOf(Vec3 groundLocal, int32_t& x, int32_t& y);
