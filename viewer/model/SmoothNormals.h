// Normals for smooth shading: each corner takes the average of the normals of the
// faces around its vertex that share a smoothing group with the corner's face.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/math/Vec3.h"

struct ShadedFace {
  std::array<uint32_t, 3> vertices;  // indices into the node's points, in the order the normals come back
  std::array<Vec3, 3> points;        // those points
  Vec3 normal;                       // the face's own (unit) normal
  const int32_t* groups;             // the face's smoothing groups
  size_t groupCount;
};

// Three normals per face, in the order of its vertices. Each face around a vertex
// counts by its angle there, so the result does not depend on how a surface is cut
// into triangles. Two faces share a group when any of their groups match; a
// neighbour that shares two groups counts twice, which the files hardly ever call
// for (nearly every face has one group). A face without groups, or whose average
// comes to nothing, keeps its own normal.
std::vector<Vec3> SmoothCornerNormals(const std::vector<ShadedFace>& faces);
