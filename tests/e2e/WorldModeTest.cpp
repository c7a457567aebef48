// A generated world in the real programs: titles, the model log, the picture and F1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/HouseField.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Four houses and, in the middle, a model that is not there.
void WriteWorld(const TempDir& game) {
  game.Write("data/texture/grass.bmp", GrassPicture());
  game.Write("data/texture/wall.bmp", WallPicture());
  game.Write("data/field.gnd", FieldGround("grass.bmp"));
  game.Write("data/model/town/house.rsm", HouseModel({"wall.bmp"}));
  game.Write("data/field.rsw",
             HousesOnAField("field.gnd", [](int i) { return i == 2 ? "town\\missing.rsm" : "town\\house.rsm"; }));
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
  const FieldColours seen = CountFieldColours(x.Screenshot());
  EXPECT_GT(seen.grass, seen.pixels / 20);
  EXPECT_GT(seen.walls, seen.pixels / 500);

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
