// Flying the camera in the real viewer: keys move it, the mouse turns it and the
// cursor is pulled back to the fixed point.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/BoxScene.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(CameraFlight, HoldingWMovesTheViewAndTheCursorStaysAtTheFixedPoint) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  WriteBoxScene(game, work);
  Process viewer(x, BinPath("Morvic"), work.Path());
  Window window = x.FindWindow("MORVIC", 20000);
  ASSERT_NE(window, 0u) << viewer.Output();
  x.Focus(window);
  Sleep(500);
  std::vector<uint8_t> start = x.Screenshot();

  // Held until the picture changes (a loaded machine draws few frames a second).
  x.KeyDown("w");
  std::vector<uint8_t> moved;
  for (int waited = 0; waited < 15000; waited += 250) {
    Sleep(250);
    moved = x.Screenshot();
    if (DifferingShare(start, moved, 16) > 0.01) break;
  }
  x.KeyUp("w");
  EXPECT_GT(DifferingShare(start, moved, 16), 0.01);
  Sleep(300);
  moved = x.Screenshot();

  // The mouse turns the view and the viewer puts the cursor back where it rests.
  // A viewer that never saw the move would leave the cursor at 480.
  x.MoveCursor(480, 300);
  int cursorX = 0, cursorY = 0;
  for (int waited = 0; waited < 15000; waited += 100) {
    Sleep(100);
    x.CursorPosition(cursorX, cursorY);
    if (cursorX == 400 && cursorY == 300) break;
  }
  EXPECT_EQ(cursorX, 400);
  EXPECT_EQ(cursorY, 300);
  Sleep(300);
  EXPECT_GT(DifferingShare(moved, x.Screenshot(), 16), 0.01);

  x.KeyDown("Escape");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
