#include "viewer/model/SmoothNormals.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

uint64_t Key(uint32_t vertex, int32_t group) {
  return (static_cast<uint64_t>(vertex) << 32) | static_cast<uint32_t>(group);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The face's angle at corner k, in radians; 0 where an edge has no length.
float CornerAngle(const ShadedFace& face, int k) {
  Vec3 a = Subtract(face.points[(k + 1) % 3], face.points[k]);
  Vec3 b = Subtract(face.points[(k + 2) % 3], face.points[k]);
  float lengths = Magnitude(a) * Magnitude(b);
  if (!(lengths > 0) || !std::isfinite(lengths)) return 0;
  float cosine = (a.x * b.x + a.y * b.y + a.z * b.z) / lengths;
  return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

}  // namespace

// Sums per (vertex, group) first, so the cost grows with the faces, not with the
// square of the faces around one vertex.
std::vector<Vec3> SmoothCornerNormals(const std::vector<ShadedFace>& faces) {
  std::unordered_map<uint64_t, Vec3> sums;
  std::vector<int32_t> distinct;
  auto distinctGroups = [&](const ShadedFace& face) {
    distinct.assign(face.groups, face.groups + face.groupCount);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  };
  for (const ShadedFace& face : faces) {
    if (!Finite(face.normal)) continue;  // a face of no area has no direction to give
    distinctGroups(face);
    for (int k = 0; k < 3; ++k) {
      float weight = CornerAngle(face, k);
      Vec3 n{face.normal.x * weight, face.normal.y * weight, face.normal.z * weight};
      for (int32_t group : distinct) {
        Vec3& sum = sums[Key(face.vertices[k], group)];
        sum = Vec3{sum.x + n.x, sum.y + n.y, sum.z + n.z};
      }
    }
  }
  std::vector<Vec3> normals;
  normals.reserve(faces.size() * 3);
  for (const ShadedFace& face : faces) {
    distinctGroups(face);
    for (uint32_t vertex : face.vertices) {
      Vec3 total;
      for (int32_t group : distinct) {
        auto found = sums.find(Key(vertex, group));
        if (found == sums.end()) continue;
        const Vec3& sum = found->second;
        total = Vec3{total.x + sum.x, total.y + sum.y, total.z + sum.z};
      }
      float length = Magnitude(total);
      bool usable = length > 1e-6f && std::isfinite(length);
      normals.push_back(usable ? Vec3{total.x / length, total.y / length, total.z / length} : face.normal);
    }
  }
  return normals;
}
