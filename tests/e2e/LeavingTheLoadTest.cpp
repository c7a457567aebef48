// Escape and the close box while a long world loads: the real viewer ends
// within half a second with exit code 0, and the load never gets to its log.
// The world is generated to take seconds: many distinct models, each a case of
// one name (names are told apart by their case, the disk matches any case) of a
// model file padded with 64 MiB of holes, which every read still has to go over.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

constexpr int ModelCount = 150;

void WriteSlowWorld(const TempDir& game) {
  game.Write("data/field.gnd", WriteGnd(FlatGnd(16, 16, {"grass.bmp"})));
  RsmFile model;
  model.textures = {"wall.bmp"};
  RsmFileNode node;
  node.name = "main";
  node.textureIndices = {0};
  AddBox(node, {-1, 0, -1}, {1, 3, 1});
  model.nodes = {node};
  game.Write("data/model/heavymodel.rsm", MakeRsm(model));
  std::filesystem::resize_file(game / "data/model/heavymodel.rsm", 64u << 20);
  RswFile world;
  world.groundName = "field.gnd";
  for (int i = 0; i < ModelCount; ++i) {
    std::string name = "heavymodel.rsm";
    for (int letter = 0; letter < 10; ++letter)
      if (i >> letter & 1) name[letter] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[letter])));
    RswObject object;
    object.modelName = name;
    object.position[0] = static_cast<float>(i) * 3;
    world.objects.push_back(object);
  }
  game.Write("data/field.rsw", MakeRsw(world));
}

// The number of the model a loading title names, or 0.
int ModelNumber(const std::string& title) {
  const std::string start = "Morvic : Loading Models (";
  return title.rfind(start, 0) == 0 ? std::atoi(title.c_str() + start.size()) : 0;
}

enum class Leave { Escape, CloseBox };

class LeavingTheLongLoadTest : public ::testing::TestWithParam<Leave> {};

TEST_P(LeavingTheLongLoadTest, TheViewerEndsWithinHalfASecond) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  WriteSlowWorld(game);
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/field.rsw");
  work.Write("sortie.txt", std::string("an earlier load's"));

  Process viewer(x, BinPath("Morvic"), work.Path());
  // Well into the models and far from their end.
  const Window window =
      x.FindWindowTitled([](const std::string& title) { return ModelNumber(title) >= 10; }, 60000);
  ASSERT_NE(window, 0u) << viewer.Output();
  const int reached = ModelNumber(x.Title(window));
  ASSERT_LT(reached, ModelCount / 2) << "the load is too quick for the test to mean anything";

  x.Focus(window);
  const auto asked = std::chrono::steady_clock::now();
  if (GetParam() == Leave::Escape) x.KeyDown("Escape");
  else x.CloseWindow(window);
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(10000, exitCode)) << viewer.Output();
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count();
  if (GetParam() == Leave::Escape) x.KeyUp("Escape");
  EXPECT_LT(took, 500) << "left at model " << reached;
  EXPECT_EQ(exitCode, 0) << viewer.Output();
  EXPECT_TRUE(work.Read("sortie.txt") == "an earlier load's") << "the load went on to its log";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheLongLoadTest, ::testing::Values(Leave::Escape, Leave::CloseBox),
                         [](const ::testing::TestParamInfo<Leave>& c) {
                           return c.param == Leave::Escape ? std::string("Escape") : std::string("CloseBox");
                         });

}  // namespace
