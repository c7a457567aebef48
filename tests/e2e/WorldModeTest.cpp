// A generated world in the real programs: titles, the model log, the picture and F1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/ArgumentFileWriter.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::vector<uint8_t> Plain(int size, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < size * size; ++i) rgb.insert(rgb.end(), {r, g, b});
  return rgb;
}

void WriteWorld(const TempDir& game) {
  game.Write("data/texture/grass.bmp", MakeBmp24(8, 8, Plain(8, 60, 150, 60)));
  game.Write("data/texture/wall.bmp", MakeBmp24(8, 8, Plain(8, 170, 90, 40)));
  game.Write("data/field.gnd", WriteGnd(FlatGnd(40, 40, {"grass.bmp"})));

  RsmFile house;
  house.textures = {"wall.bmp"};
  RsmFileNode node;
  node.name = "house";
  node.textureIndices = {0};
  AddBox(node, {-10, 0, -10}, {10, 30, 10});
  house.nodes = {node};
  game.Write("data/model/town/house.rsm", MakeRsm(house));

  RswFile world;
  world.groundName = "field.gnd";
  for (int i = 0; i < 5; ++i) {
    RswObject object;
    object.modelName = i == 2 ? "town\\missing.rsm" : "town\\house.rsm";
    object.position[0] = -80.0f + 40.0f * i;
    object.position[2] = 120;
    world.objects.push_back(object);
  }
  game.Write("data/field.rsw", MakeRsw(world));
}

class WorldModeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WorldModeTest, LoadsShowsLogsAndReadsAgainOnF1) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  WriteWorld(game);
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/field.rsw");
  Process viewer(x, BinPath(GetParam()), work.Path());
  Window window = x.FindWindow("Morvic : Displaying", 30000);
  ASSERT_NE(window, 0u) << viewer.Output();
  EXPECT_EQ(work.Read("sortie.txt"), "1 1 town\\house.rsm\n0 2 town\\missing.rsm\n");

  // The ground fills the lower half and the houses stand on it: far from a blank picture.
  Sleep(500);
  std::vector<uint8_t> picture = x.Screenshot();
  size_t green = 0, brown = 0;
  for (size_t i = 0; i < picture.size(); i += 3) {
    int r = picture[i], g = picture[i + 1], b = picture[i + 2];
    green += g > r + 30 && g > b + 30;
    brown += r > g + 30 && g > b + 10;
  }
  size_t pixels = picture.size() / 3;
  EXPECT_GT(green, pixels / 20);
  EXPECT_GT(brown, pixels / 500);

  // F1 reads the whole scene again and writes the log again.
  work.Write("sortie.txt", std::string("stale"));
  x.Focus(window);
  x.TapKey("F1");
  Window again = 0;
  for (int waited = 0; waited < 30000 && !again; waited += 200) {
    Sleep(200);
    if (work.Read("sortie.txt") != "stale") again = x.FindWindow("Morvic : Displaying", 0);
  }
  ASSERT_NE(again, 0u) << viewer.Output();
  EXPECT_EQ(work.Read("sortie.txt"), "1 1 town\\house.rsm\n0 2 town\\missing.rsm\n");

  x.Focus(again);
  x.KeyDown("Escape");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, WorldModeTest, ::testing::Values("Morvic", "MorvicX"),
                         [](const ::testing::TestParamInfo<const char*>& testCase) { return testCase.param; });

}  // namespace
