// The game's own second-generation models, where they are at hand: each reads to
// its last byte, and every index and key in it lands inside what it points into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gamedata/formats/Rsm2Data.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line end bytes as they are on Windows. A file that can't be opened gives an
// empty vector, which the IsRsm2 assertion then reports.
std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both ends are allowed: a key may sit on the animation's last frame itself. The kind goes into
// the failure message, since the same check serves four kinds of key.
template <typename Key>
void ExpectFramesWithin(const std::vector<Key>& keys, int32_t first, int32_t length, const char* kind) {
  for (const Key& key : keys) {
    EXPECT_GE(key.frame, first) << kind;
    EXPECT_LE(key.frame, length) << kind;
  }
}

// Textures are reached in two steps: a face's texture id picks an entry of its node's
// textureIndices, and that entry picks a name in the model's list. Each step is checked against
// its own list.
void ExpectIndicesInRange(const Rsm2Data& model) {
  for (const Rsm2NodeData& node : model.nodes) {
    SCOPED_TRACE("node " + node.name);
    for (int32_t index : node.textureIndices) {
      EXPECT_GE(index, 0);
      EXPECT_LT(static_cast<size_t>(index), model.textureNames.size());
    }
    for (const Rsm2Face& face : node.faces) {
      for (uint16_t id : face.vertexIds) EXPECT_LT(id, node.vertices.size());
      for (uint16_t id : face.texCoordIds) EXPECT_LT(id, node.texCoords.size());
      EXPECT_LT(face.textureId, node.textureIndices.size());
      EXPECT_GE(face.smoothGroups.size(), 1u);
    }
    ExpectFramesWithin(node.scaleKeys, 0, model.animationLength, "scale key");
    ExpectFramesWithin(node.rotKeys, 0, model.animationLength, "rotation key");
    ExpectFramesWithin(node.posKeys, 0, model.animationLength, "position key");
    for (const Rsm2TextureAnimation& animation : node.textureAnimations) {
      EXPECT_GE(animation.textureId, 0);
      EXPECT_LT(static_cast<size_t>(animation.textureId), node.textureIndices.size());
      // One real texture channel starts at frame -1.
      for (const Rsm2TextureChannel& channel : animation.channels)
        ExpectFramesWithin(channel.frames, -1, model.animationLength, "texture frame");
    }
    // Nodes without a parent are skipped, among them those whose parent name the reader couldn't
    // follow, so their parentName need not be empty.
    if (node.parent >= 0) {
      EXPECT_EQ(model.nodes[node.parent].name, node.parentName);
    }
  }
}

TEST(Rsm2RealData, EveryFileReadsToItsLastByteWithIndicesInRange) {
  fs::path folder = fs::path(MORVIC_REALDATA_DIR) / "rsm2";
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no real game files at " << folder;
  int files = 0, withoutVolumeCount = 0, version22 = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // The comparison minds case, so a file ending in .RSM2 is passed over and not counted.
    if (entry.path().extension() != ".rsm2") continue;
    SCOPED_TRACE(entry.path().string());
    std::vector<uint8_t> bytes = FileBytes(entry.path());
    // This and the next assertion end the whole test at the first bad file; the expectations
    // further down let the remaining files be tried too.
    ASSERT_TRUE(IsRsm2(bytes.data(), bytes.size()));
    Rsm2Data model;
    ASSERT_TRUE(ParseRsm2(bytes.data(), bytes.size(), model).Readable());
    EXPECT_FALSE(model.cutShort);
    EXPECT_EQ(model.readEnd, bytes.size());
    EXPECT_FALSE(model.nodes.empty());
    EXPECT_FLOAT_EQ(model.framesPerSecond, 30.0f);
    // Every root name is a node without a parent.
    for (const std::string& root : model.rootNames) {
      bool found = false;
      // Several nodes may share a name, so one parentless node among them is enough.
      for (const Rsm2NodeData& node : model.nodes) found = found || (node.name == root && node.parent < 0);
      EXPECT_TRUE(found) << root;
    }
    ExpectIndicesInRange(model);
    withoutVolumeCount += model.hasVolumeBoxCount ? 0 : 1;
    version22 += model.version == FileVersion{2, 2} ? 1 : 0;
    ++files;
  }
  // A folder that exists but holds no models must fail, or the loop would pass without having
  // checked anything.
  EXPECT_GT(files, 0);
  // Both versions are there, and some files end before the volume box count.
  EXPECT_GT(version22, 0);
  // Fewer than all files, so at least one has another version than 2.2.
  EXPECT_LT(version22, files);
  EXPECT_GT(withoutVolumeCount, 0);
}

}  // namespace
