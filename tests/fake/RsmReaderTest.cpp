// Loading model files: reading through the game-file layer, the textures made
// for the slots, and records that stay whole for files that are cut short or
// lie about their counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/writers/RsmWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/model/RsmModel.h"
#include "viewer/platform/fake/FakePlatform.h"

namespace {

class RsmReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
  }
};

RsmFileNode Node(const std::string& name, const std::string& parent) {
  RsmFileNode node;
  node.name = name;
  node.parentName = parent;
  AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  return node;
}

RsmModel Loaded(const std::vector<uint8_t>& bytes, const TextureMaker& maker = NoGlTextureMaker()) {
  RsmModel model;
  model.LoadBytes(bytes.data(), bytes.size(), "game", maker);
  return model;
}

RsmModel Loaded(const RsmFile& file, const TextureMaker& maker = NoGlTextureMaker()) {
  return Loaded(MakeRsm(file), maker);
}

RsmFileKey Key(int32_t frame) { return RsmFileKey{frame, 0, 0, 0, 1}; }

TEST_F(RsmReaderTest, UnreadableFileGivesFalseAndLeavesTheRecordEmpty) {
  TempDir dir;
  RsmModel model;
  EXPECT_FALSE(model.Load("game", dir / "missing.rsm", NoGlTextureMaker()));
  EXPECT_FALSE(model.Load("game", dir.Path(), NoGlTextureMaker()));  // a folder
  EXPECT_EQ(model.nodeCount, 0);
  EXPECT_EQ(model.textureCount, 0);
  EXPECT_TRUE(Fake().messageBoxes.empty());
}

TEST_F(RsmReaderTest, ReadsThroughAWindowsStylePath) {
  TempDir dir;
  RsmFile file;
  file.textures = {"a.bmp"};
  file.nodes = {Node("main", "")};
  dir.Write("data/model/house.rsm", MakeRsm(file));
  RsmModel model;
  ASSERT_TRUE(model.Load("game", dir.Path() + "\\data\\model\\house.rsm", NoGlTextureMaker()));
  EXPECT_EQ(model.nodeCount, 1);
  EXPECT_EQ(model.textureCount, 1);
  EXPECT_EQ(model.header[0], 'G');
}

// --- textures -----------------------------------------------------------------

struct Made {
  std::string folder, name;
  uint32_t texture;
};

// Texture names 101, 102, ...; "*.tga" blends, "broken*" fails.
TextureMaker RecordingMaker(std::vector<Made>& made, int& generateCalls) {
  TextureMaker maker;
  maker.generate = [&generateCalls](int count, uint32_t* names) {
    ++generateCalls;
    for (int i = 0; i < count; ++i) names[i] = 101 + i;
  };
  maker.create = [&made](const std::string& folder, const std::string& name, uint32_t texture, bool* alpha) {
    made.push_back({folder, name, texture});
    if (name.rfind("broken", 0) == 0) {
      *alpha = true;  // what a failed creation leaves behind is not looked at
      return false;
    }
    *alpha = name.size() > 4 && name.substr(name.size() - 4) == ".tga";
    return true;
  };
  return maker;
}

TEST_F(RsmReaderTest, TexturesAreMadeInOneBatchAndSlotsMapThroughTheList) {
  RsmFile file;
  file.textures = {"a.bmp", "sub\\b.bmp", "c.tga", "broken.tga"};
  RsmFileNode node = Node("main", "");
  node.textureIndices = {2, 0, 3, 4, -1};
  file.nodes = {node};
  std::vector<Made> made;
  int generateCalls = 0;
  RsmModel model = Loaded(file, RecordingMaker(made, generateCalls));

  EXPECT_EQ(generateCalls, 1);
  ASSERT_EQ(model.textureCount, 4);
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[1].folder, "game");
  EXPECT_EQ(made[1].name, "sub\\b.bmp");
  EXPECT_EQ(made[1].texture, 102u);
  EXPECT_EQ(NameText(model.textureNames[2]), "c.tga");
  EXPECT_EQ(model.glTextures, (std::vector<uint32_t>{101, 102, 103, 104}));
  // A texture whose creation failed is drawn with the alpha test.
  EXPECT_EQ(model.textureAlpha, (std::vector<uint8_t>{0, 0, 1, 0}));

  const RsmNode& n = model.nodes[0];
  EXPECT_EQ(n.textureCount, 5);
  EXPECT_EQ(n.textureIndices, (std::vector<int32_t>{2, 0, 3, 4, -1}));
  // Slot 0 takes texture 2, slot 1 texture 0; indices outside the list give texture 0, flag 0.
  EXPECT_EQ(n.glTextures, (std::vector<uint32_t>{103, 101, 104, 0, 0}));
  EXPECT_EQ(n.textureAlpha, (std::vector<uint8_t>{1, 0, 0, 0, 0}));
}

// --- files that lie -----------------------------------------------------------

RsmFile RichModel() {
  RsmFile file;
  file.textures = {"a.bmp", "b.tga"};
  RsmFileNode root = Node("main", "");
  root.textureIndices = {1, 0};
  AddBox(root, {-1, -1, -1}, {1, 1, 1}, 1);
  root.keys = {Key(0), Key(1000)};
  RsmFileNode child = Node("child", "main");
  child.textureIndices = {0};
  file.nodes = {root, child, Node("grandchild", "child")};
  return file;
}

void ExpectCountsMatchArrays(const RsmModel& model) {
  EXPECT_EQ(model.glTextures.size(), static_cast<size_t>(model.textureCount));
  EXPECT_EQ(model.textureAlpha.size(), static_cast<size_t>(model.textureCount));
  EXPECT_EQ(model.textureNames.size(), static_cast<size_t>(model.textureCount));
  EXPECT_EQ(model.parents.size(), static_cast<size_t>(model.nodeCount));
  for (int i = 0; i < model.nodeCount; ++i) {
    const RsmNode& n = model.nodes[i];
    EXPECT_EQ(n.vertices.size(), static_cast<size_t>(n.vertexCount));
    EXPECT_EQ(n.texCoords.size(), static_cast<size_t>(n.texCoordCount));
    EXPECT_EQ(n.faces.size(), static_cast<size_t>(n.faceCount));
    EXPECT_EQ(n.rotKeys.size(), static_cast<size_t>(n.rotKeyCount));
    EXPECT_EQ(n.glTextures.size(), static_cast<size_t>(n.textureCount));
    EXPECT_EQ(n.textureIndices.size(), static_cast<size_t>(n.textureCount));
  }
}

TEST_F(RsmReaderTest, FileCutAtEveryLengthGivesWhatItHolds) {
  std::vector<uint8_t> whole = MakeRsm(RichModel());
  for (size_t length = 0; length <= whole.size(); ++length) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
    RsmModel model = Loaded(cut);
    ASSERT_LE(model.nodeCount, 3) << "length " << length;
    ExpectCountsMatchArrays(model);
  }
  RsmModel model = Loaded(whole);
  EXPECT_EQ(model.nodeCount, 3);
  EXPECT_EQ(model.nodes[0].faceCount, 13);
}

TEST_F(RsmReaderTest, CountsBeyondTheFileAreCutAndNegativeCountsAreZero) {
  RsmFile file;
  file.nodes = {Node("main", "")};
  std::vector<uint8_t> bytes = MakeRsm(file);
  const size_t vertexCountAt = 31 + 4 + 40 + 4 + 40 + 40 + 4 + 88;
  auto withCount = [&](size_t at, int32_t count) {
    std::vector<uint8_t> b = bytes;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
    return b;
  };
  for (int32_t count : {INT32_MAX, 1 << 30, -1, INT32_MIN}) {
    for (size_t at : {size_t(31), vertexCountAt}) {
      RsmModel model = Loaded(withCount(at, count));
      ExpectCountsMatchArrays(model);
      EXPECT_LE(model.textureCount * 40u, bytes.size());
      if (model.nodeCount > 0) {
        EXPECT_LE(model.nodes[0].vertexCount * 12u, bytes.size());
      }
    }
  }
  // Cut to the whole 12-byte records left after the count (116 bytes).
  RsmModel model = Loaded(withCount(vertexCountAt, 1000));
  EXPECT_EQ(model.nodes[0].vertexCount, 9);
}

TEST_F(RsmReaderTest, LoadingAgainReplacesEverything) {
  RsmModel model = Loaded(RichModel());
  RsmFile small;
  small.nodes = {Node("main", "")};
  std::vector<uint8_t> bytes = MakeRsm(small);
  model.LoadBytes(bytes.data(), bytes.size(), "game", NoGlTextureMaker());
  EXPECT_EQ(model.nodeCount, 1);
  EXPECT_EQ(model.textureCount, 0);
  EXPECT_TRUE(model.nodes[0].isSingle);
  EXPECT_EQ(model.nodes[1].faceCount, 0);
  EXPECT_EQ(model.nodes[0].rotKeyCount, 0);
  ExpectCountsMatchArrays(model);
}

}  // namespace
