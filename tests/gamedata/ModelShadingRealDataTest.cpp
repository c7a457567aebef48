// What the sun light relies on in the game's own models, where they are at hand:
// shade types 0 to 2 in both generations, and faces wound so that the normal the
// drawing computes, (p2 - p0) x (p1 - p0), points into the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "gamedata/formats/Rsm2Data.h"
#include "gamedata/formats/RsmData.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// +1 when the node's face normals point away from its centre on the whole, -1 when
// towards it, 0 when it can't tell.
template <typename Face, typename VertexOf>
int Facing(const std::vector<Vec3>& points, const std::vector<Face>& faces, VertexOf vertexOf) {
  if (points.empty()) return 0;
  Vec3 centre;
  for (const Vec3& p : points) centre = Vec3{centre.x + p.x, centre.y + p.y, centre.z + p.z};
  float count = static_cast<float>(points.size());
  centre = Vec3{centre.x / count, centre.y / count, centre.z / count};
  double sum = 0;
  for (const Face& face : faces) {
    Vec3 t[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      long id = static_cast<long>(vertexOf(face, k));
      valid = valid && id >= 0 && static_cast<size_t>(id) < points.size();
      if (valid) t[k] = points[static_cast<size_t>(id)];
    }
    if (!valid) continue;
    Vec3 n = Cross(Subtract(t[2], t[0]), Subtract(t[1], t[0]));
    Vec3 middle{(t[0].x + t[1].x + t[2].x) / 3 - centre.x, (t[0].y + t[1].y + t[2].y) / 3 - centre.y,
                (t[0].z + t[1].z + t[2].z) / 3 - centre.z};
    sum += n.x * middle.x + n.y * middle.y + n.z * middle.z;
  }
  return sum > 0 ? 1 : sum < 0 ? -1 : 0;
}

TEST(ModelShadingRealData, ShadeTypesAreNoneFlatOrSmoothAndNormalsPointIn) {
  fs::path folder = fs::path(MORVIC_REALDATA_DIR);
  if (!fs::is_directory(folder / "data" / "model")) GTEST_SKIP() << "no real game files at " << folder;
  std::set<int32_t> shadeTypes;
  int inward = 0, outward = 0;
  for (const fs::path& sub : {folder / "data" / "model", folder / "rsm2"}) {
    if (!fs::is_directory(sub)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(sub)) {
      if (!entry.is_regular_file()) continue;
      std::vector<uint8_t> bytes = FileBytes(entry.path());
      if (IsRsm2(bytes.data(), bytes.size())) {
        Rsm2Data model;
        if (!ParseRsm2(bytes.data(), bytes.size(), model).Readable()) continue;
        shadeTypes.insert(model.shadeType);
        for (const Rsm2NodeData& node : model.nodes) {
          int facing = Facing(node.vertices, node.faces, [](const Rsm2Face& f, int k) { return f.vertexIds[k]; });
          inward += facing < 0, outward += facing > 0;
        }
      } else {
        RsmData model;
        if (!ParseRsm(bytes.data(), bytes.size(), model).Readable()) continue;
        shadeTypes.insert(model.shadeType);
        for (const RsmNodeData& node : model.nodes) {
          int facing = Facing(node.vertices, node.faces, [](const RsmFace& f, int k) { return f.vertexIndex[k]; });
          inward += facing < 0, outward += facing > 0;
        }
      }
    }
  }
  EXPECT_EQ(shadeTypes, (std::set<int32_t>{0, 1, 2}));
  // Open or flat nodes can tell either way; closed ones point in.
  EXPECT_GT(inward, 5 * outward) << inward << " nodes in, " << outward << " out";
}

}  // namespace
