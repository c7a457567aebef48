// The views over a map in the real viewer: F7 (walkable cells), F8 (objects) and
// F9 (where you are) each change the demo meadow, and tapping each round to off
// again gives back the plain picture pixel for pixel, outside what moves on its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/MovingPixels.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits until the picture differs from plain in at least enough pixels (enough 0:
// until it is the same), and gives how many differ.
int WaitForDifference(XServer& x, const std::vector<uint8_t>& plain, const std::vector<uint8_t>& moving, int enough) {
  int differing = -1;
  for (int waited = 0; waited < 15000; waited += 200) {
    Sleep(200);
    differing = DifferingOutside(x.Screenshot(), plain, moving);
    if (enough > 0 ? differing >= enough : differing == 0) break;
  }
  return differing;
}

TEST(MapViewKeys, F7F8F9EachChangeTheMeadowAndTappingRoundRestoresIt) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  const std::string command = "'" + BinPath("morvic-demo-data") + "' '" + game.Path() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/meadow.rsw");
  Process viewer(x, BinPath("Morvic"), work.Path());
  ASSERT_TRUE(x.WaitForTitle("Morvic : Displaying", 60000)) << viewer.Output();
  const Window window = x.FindWindow("Morvic : Displaying", 0);
  x.Focus(window);
  // The demo's notice of its one missing model goes after its eight seconds.
  Sleep(9000);
  const std::vector<uint8_t> plain = x.Screenshot();
  const std::vector<uint8_t> moving = MovingPixels(x, plain, 16);
  int moved = 0;
  for (uint8_t m : moving) moved += m;
  ASSERT_LT(moved, x.Width() * x.Height() / 10) << "too much of the picture moves on its own to compare";

  struct Case {
    const char* key;
    int tapsToOff;  // F8 steps through two views before it is off again
    int changedEnough;
  };
  // The cells tint the whole ground; the markers and their label, and the line of text, are smaller.
  for (const Case& c : {Case{"F7", 1, 20000}, Case{"F8", 2, 100}, Case{"F9", 1, 500}}) {
    SCOPED_TRACE(c.key);
    x.TapKeyBackToBack(c.key);
    EXPECT_GE(WaitForDifference(x, plain, moving, c.changedEnough), c.changedEnough) << "the picture did not change";
    for (int tap = 0; tap < c.tapsToOff; ++tap) {
      x.TapKeyBackToBack(c.key);
      Sleep(300);
    }
    EXPECT_EQ(WaitForDifference(x, plain, moving, 0), 0) << "the plain picture did not come back";
  }

  if (const char* folder = std::getenv("MORVIC_SAVE_SCREENSHOTS")) {
    x.TapKeyBackToBack("F7");
    x.TapKeyBackToBack("F8");
    x.TapKeyBackToBack("F9");
    Sleep(1500);
    const std::string path = std::string(folder) + "/demo-meadow-views.png";
    EXPECT_TRUE(XServer::SavePng(x.Screenshot(), x.Width(), x.Height(), path));
  }

  x.KeyDown("Escape");
  int exitCode = -1;
  EXPECT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  x.KeyUp("Escape");
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
