// The shortest key taps a user can make: press and release arrive together, between
// two frames. Each one still acts, every time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/BoxScene.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(KeyTaps, EscapeTappedBackToBackEndsTheViewerEveryTime) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  WriteBoxScene(game, work);
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    Process viewer(x, BinPath("Morvic"), work.Path());
    Window window = x.FindWindow("MORVIC", 20000);
    ASSERT_NE(window, 0u) << viewer.Output();
    x.Focus(window);
    Sleep(300);  // frames are being drawn
    x.TapKeyBackToBack("Escape");
    int exitCode = -1;
    ASSERT_TRUE(viewer.Wait(10000, exitCode)) << "the tap was lost; " << viewer.Output();
    EXPECT_EQ(exitCode, 0);
  }
}

TEST(KeyTaps, F2TappedBackToBackSwitchesTheFogEveryTime) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  const std::string command = "'" + BinPath("morvic-demo-data") + "' '" + game.Path() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // A wide world: the fog whitens its far side, so fog on and off look far apart.
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/meadow.rsw");
  Process viewer(x, BinPath("Morvic"), work.Path());
  ASSERT_TRUE(x.WaitForTitle("Morvic : Displaying", 60000)) << viewer.Output();
  Window window = x.FindWindow("Morvic : Displaying", 0);
  x.Focus(window);
  Sleep(1000);
  const std::vector<uint8_t> fogged = x.Screenshot();

  // The windmill's sails turn: pictures match within a few per cent, fog changes far more.
  constexpr int Tolerance = 24;
  constexpr double SamePicture = 0.04, FogChanged = 0.15;
  for (int tap = 1; tap <= 5; ++tap) {
    SCOPED_TRACE("tap " + std::to_string(tap));
    const bool fogOn = tap % 2 == 0;
    x.TapKeyBackToBack("F2");
    std::vector<uint8_t> shot;
    double share = 1;
    for (int waited = 0; waited < 15000; waited += 200) {
      Sleep(200);
      shot = x.Screenshot();
      share = DifferingShare(shot, fogged, Tolerance);
      if (fogOn ? share <= SamePicture : share >= FogChanged) break;
    }
    if (fogOn) EXPECT_LE(share, SamePicture) << "the fog did not come back";
    else EXPECT_GE(share, FogChanged) << "the fog did not go";
  }

  x.KeyDown("Escape");
  int exitCode = -1;
  EXPECT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  x.KeyUp("Escape");
}

}  // namespace
