// The game's look in the real viewer: F4, F5 and F6 each change the demo meadow,
// and a second tap gives back the plain picture pixel for pixel. The windmill's
// sails never stop, so the pixels they sweep are found first and left out.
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

TEST(GameLook, F4F5F6EachChangeTheMeadowAndASecondTapRestoresIt) {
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
  Sleep(1000);
  const std::vector<uint8_t> plain = x.Screenshot();
  const std::vector<uint8_t> moving = MovingPixels(x, plain, 16);
  const int pixels = x.Width() * x.Height();
  int moved = 0;
  for (uint8_t m : moving) moved += m;
  ASSERT_LT(moved, pixels / 10) << "too much of the picture moves on its own to compare";

  // Outside what moves the plain picture comes back exact, so no rounding needs room:
  // a change is a few hundred pixels (the meadow's pond is a small corner of the view).
  constexpr int changedEnough = 300;
  for (const char* key : {"F4", "F5", "F6"}) {
    SCOPED_TRACE(key);
    x.TapKeyBackToBack(key);
    int differing = 0;
    for (int waited = 0; waited < 15000 && differing < changedEnough; waited += 200) {
      Sleep(200);
      differing = DifferingOutside(x.Screenshot(), plain, moving);
    }
    EXPECT_GE(differing, changedEnough) << "the picture did not change";

    x.TapKeyBackToBack(key);
    differing = -1;
    for (int waited = 0; waited < 15000 && differing != 0; waited += 200) {
      Sleep(200);
      differing = DifferingOutside(x.Screenshot(), plain, moving);
    }
    EXPECT_EQ(differing, 0) << "the plain picture did not come back";
  }

  x.KeyDown("Escape");
  int exitCode = -1;
  EXPECT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  x.KeyUp("Escape");
  EXPECT_EQ(exitCode, 0);
}

// Started with --game-look (as the launcher's box does), the first picture is the game's.
TEST(GameLook, TheOptionStartsWithTheGameLook) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, plainWork, lookWork;
  const std::string command = "'" + BinPath("morvic-demo-data") + "' '" + game.Path() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<uint8_t> shots[2];
  for (int run = 0; run < 2; ++run) {
    const TempDir& work = run == 0 ? plainWork : lookWork;
    WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/meadow.rsw");
    std::vector<std::string> arguments;
    if (run == 1) arguments.push_back("--game-look");
    Process viewer(x, BinPath("Morvic"), work.Path(), {}, arguments);
    ASSERT_TRUE(x.WaitForTitle("Morvic : Displaying", 60000)) << viewer.Output();
    Sleep(1000);
    shots[run] = x.Screenshot();
    x.KeyDown("Escape");
    int exitCode = -1;
    EXPECT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
    x.KeyUp("Escape");
    EXPECT_EQ(exitCode, 0);
  }
  EXPECT_GE(DifferingShare(shots[0], shots[1], 24), 0.05);
  // The screenshot script's picture of the game's look, beside the plain one.
  if (const char* folder = std::getenv("MORVIC_SAVE_SCREENSHOTS")) {
    EXPECT_TRUE(XServer::SavePng(shots[1], x.Width(), x.Height(), std::string(folder) + "/demo-meadow-game-look.png"));
  }
}

}  // namespace
