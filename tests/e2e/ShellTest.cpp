// The viewer programs as a user meets them: message boxes, the window, Escape and the close box.
#include <gtest/gtest.h>

#include <algorithm>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/SmallScene.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

class ShellTest : public ::testing::TestWithParam<const char*> {};

bool HasTitle(const XServer& x, const std::string& title) {
  auto titles = x.Titles();
  return std::find(titles.begin(), titles.end(), title) != titles.end();
}

TEST_P(ShellTest, WithoutArgumentFileShowsErrorAndEndsWithoutWindow) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir work;
  // torlund.arg next to the program is not looked at: only the current directory counts.
  Process viewer(x, BinPath(GetParam()), work.Path());
  Window box = x.FindWindow("Error", 20000);
  ASSERT_NE(box, 0u) << viewer.Output();
  EXPECT_FALSE(HasTitle(x, "MORVIC"));
  x.Focus(box);
  x.TapKey("Return");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(20000, exitCode));
  EXPECT_EQ(exitCode, 0);
}

TEST_P(ShellTest, OpensAn800x600WindowAndEscapeEndsWithZero) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir work;
  WriteArgumentFile(work, work.Path() + "/", work.Path() + "/data/model/box.rsm");
  RsmFile box;
  RsmFileNode node;
  node.name = "box";
  AddBox(node, {-10, -10, -10}, {10, 10, 10});
  box.nodes = {node};
  work.Write("data/model/box.rsm", MakeRsm(box));
  Process viewer(x, BinPath(GetParam()), work.Path());
  Window window = x.FindWindow("MORVIC", 20000);
  ASSERT_NE(window, 0u) << viewer.Output();
  int width = 0, height = 0, left = -1, top = -1;
  ASSERT_TRUE(x.ClientSize(window, width, height));
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  ASSERT_TRUE(x.WindowPosition(window, left, top));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  EXPECT_TRUE(viewer.Running());

  x.Focus(window);
  x.KeyDown("Escape");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  x.KeyUp("Escape");
  EXPECT_EQ(exitCode, 0);
}

TEST_P(ShellTest, CloseBoxEndsWithZero) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir work;
  WriteSmallWorld(work);
  WriteArgumentFile(work, work.Path() + "/", work.Path() + "/data/none.gnd");
  Process viewer(x, BinPath(GetParam()), work.Path());
  Window window = x.FindWindow("MORVIC", 20000);
  ASSERT_NE(window, 0u) << viewer.Output();
  x.CloseWindow(window);
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, ShellTest, ::testing::Values("Morvic", "MorvicX"),
                         [](const ::testing::TestParamInfo<const char*>& testCase) { return testCase.param; });

}  // namespace

namespace {

TEST(ShellFullScreen, F1SwitchesToFullScreenAndBackWithTheFrameworkTitle) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir work;
  WriteSmallWorld(work);
  WriteArgumentFile(work, work.Path() + "/", work.Path() + "/data/none.gnd");
  Process viewer(x, BinPath("Morvic"), work.Path());
  Window first = x.FindWindow("MORVIC", 20000);
  ASSERT_NE(first, 0u) << viewer.Output();
  // A key pressed while the new window is still coming up can be lost on a busy
  // machine; press again until the re-created window shows (both F1 windows carry the title).
  Window fullscreen = 0;
  for (int press = 0; press < 4 && !fullscreen; ++press) {
    x.Focus(first);
    x.TapKey("F1");
    fullscreen = x.FindWindow("Kelo's OpenGL Framework", 6000);
  }
  ASSERT_NE(fullscreen, 0u) << viewer.Output();
  int width = 0, height = 0;
  ASSERT_TRUE(x.ClientSize(fullscreen, width, height));
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(x.FindWindow("MORVIC", 0), 0u);
  x.Focus(fullscreen);
  x.TapKey("F1");
  // Back to a normal window with the same title, then Escape ends it.
  Window again = x.FindWindow("Kelo's OpenGL Framework", 20000);
  ASSERT_NE(again, 0u);
  x.Focus(again);
  x.KeyDown("Escape");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  x.KeyUp("Escape");
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
