// Texture boxes of one scene load: at most one per texture file name, and one
// box that counts them when there would be more than three.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerState.h"

namespace {

struct TextureCase {
  const char* name;
  std::vector<std::string> groundTextures;
  // One model per entry, each naming these textures.
  std::vector<std::vector<std::string>> modelTextures;
  std::vector<std::string> boxes;  // their texts, in order
  std::vector<std::string> errorLines;  // what standard error must hold
};

class SceneTextureMessagesTest : public ::testing::TestWithParam<TextureCase> {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
  }
};

TEST_P(SceneTextureMessagesTest, OneBoxPerNameOrOneThatCountsThem) {
  const TextureCase& c = GetParam();
  TempDir game, work;
  game.Write("data/field.gnd", WriteGnd(FlatGnd(2, 2, c.groundTextures)));
  RswFile world;
  world.groundName = "field.gnd";
  for (size_t m = 0; m < c.modelTextures.size(); ++m) {
    RsmFile model;
    model.textures = c.modelTextures[m];
    RsmFileNode node;
    node.name = "main";
    for (size_t t = 0; t < model.textures.size(); ++t) node.textureIndices.push_back(static_cast<int32_t>(t));
    AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    model.nodes = {node};
    std::string name = "m" + std::to_string(m) + ".rsm";
    game.Write("data/model/" + name, MakeRsm(model));
    world.objects.push_back(RswObject{name});
  }
  game.Write("data/field.rsw", MakeRsw(world));
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/field.rsw");

  Fake().onIdle = [](int) { FakeKey(Vk::Escape); };
  ::testing::internal::CaptureStderr();
  int exitCode = -1;
  {
    ScopedCurrentDirectory current(work.Path());
    exitCode = RunViewer();
  }
  std::string errors = ::testing::internal::GetCapturedStderr();

  // Bad textures don't stop the scene: it is shown, and ends with Escape.
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(Fake().titles.back(), "Morvic : Displaying");
  std::vector<std::string> texts;
  for (const FakeMessageBox& box : Fake().messageBoxes) {
    EXPECT_EQ(box.caption, "Error");
    texts.push_back(box.text);
  }
  EXPECT_EQ(texts, c.boxes);
  for (const std::string& line : c.errorLines) EXPECT_NE(errors.find(line + "\n"), std::string::npos) << errors;
  if (c.errorLines.empty()) {
    EXPECT_EQ(errors.find("could not be made"), std::string::npos) << errors;
  }
}

const char* const Summary =
    "5 textures could not be made; the first is a.png (Unknown texture type). The full list is on standard error.";

INSTANTIATE_TEST_SUITE_P(
    Worlds, SceneTextureMessagesTest,
    ::testing::Values(
        // The ground and six models name one bad file, one model twice: one box.
        TextureCase{"OneNameEverywhere",
                    {"wall.png"},
                    {{"wall.png"}, {"wall.png", "wall.png"}, {"wall.png"}, {"wall.png"}, {"wall.png"}, {"wall.png"}},
                    {"Unknown texture type: wall.png"},
                    {}},
        TextureCase{"ThreeNamesThreeBoxes",
                    {"a.png", "ok.bmp"},
                    {{"b.jpg", "a.png"}, {"c.Bmp"}},
                    {"Unknown texture type: a.png", "Unknown texture type: b.jpg", "Unknown texture type: c.Bmp"},
                    {}},
        TextureCase{"FiveNamesOneBoxAndTheList",
                    {"a.png"},
                    {{"b.png", "a.png"}, {"c.png", "d.png"}, {"e.png", "a.png"}},
                    {Summary},
                    {"Morvic: texture a.png could not be made: Unknown texture type (asked for 2 times)",
                     "Morvic: texture b.png could not be made: Unknown texture type",
                     "Morvic: texture e.png could not be made: Unknown texture type"}},
        TextureCase{"GoodTexturesNoBox", {"grass.bmp"}, {{"wall.bmp", "glass.tga"}}, {}, {}}),
    [](const ::testing::TestParamInfo<TextureCase>& testCase) { return testCase.param.name; });

}  // namespace
