// Flying the camera in the real viewer: keys move it, the mouse turns it and the
// cursor is pulled back to the fixed point.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/ArgumentFileWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A textured box in model mode, 101 units ahead of the starting camera.
void WriteBoxScene(const TempDir& game, const TempDir& work) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {static_cast<uint8_t>(i * 7), 90, 160});
  game.Write("data/texture/box.bmp", MakeBmp24(16, 16, rgb));
  RsmFile model;
  model.textures = {"box.bmp"};
  RsmFileNode node;
  node.name = "box";
  node.textureIndices = {0};
  AddBox(node, {-15, -15, -15}, {15, 15, 15});
  model.nodes = {node};
  game.Write("data/model/box.rsm", MakeRsm(model));
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/model/box.rsm");
}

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
