// The Windows viewers under Wine on a demo world, as a Windows user meets them:
// the title once the world is read, the first picture against the Linux
// viewer's reviewed first picture of the same world, and Escape.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/wine/WineHarness.h"
#include "tests/support/x11/PictureNear.h"

namespace {

namespace fs = std::filesystem;

// As the Linux demo test allows: the windmill's sails turn between screenshots.
constexpr int ColourTolerance = 24;
constexpr double AllowedDifference = 0.04;
// Where the sails sweep in the meadow's first picture (client pixels): the rest
// of it stands still, and the same GL under Wine must draw it pixel for pixel.
constexpr int SailsLeft = 540, SailsTop = 150, SailsRight = 780, SailsBottom = 400;
constexpr size_t MaxDifferingOutsideTheSails = 800 * 600 / 1000;

// Pixels outside the sails that differ at all.
size_t DifferingOutsideTheSails(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t differing = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      if (x >= SailsLeft && x < SailsRight && y >= SailsTop && y < SailsBottom) continue;
      const size_t at = (static_cast<size_t>(y) * 800 + x) * 3;
      differing += a[at] != b[at] || a[at + 1] != b[at + 1] || a[at + 2] != b[at + 2];
    }
  return differing;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool WriteDemoFolder(const std::string& folder) {
  std::string command = "'" + BinPath("morvic-demo-data") + "' '" + folder + "' > /dev/null";
  return std::system(command.c_str()) == 0;
}

class WindowsViewerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowsViewerTest, ShowsTheDemoMeadowAsTheLinuxViewerDoesAndEndsOnEscape) {
  SKIP_WITHOUT_WINDOWS_PROGRAMS();
  // Larger than the window: on a screen of its own size Wine would shrink the client area.
  XServer x(1024, 768);
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  ASSERT_TRUE(WriteDemoFolder(game.Path()));
  WriteArgumentFile(work, WindowsPath(game.Path()) + "\\", WindowsPath(game.Path()) + "\\data\\meadow.rsw");
  fs::copy_file(WindowsBinDir() + "/blank.bmp", work / "blank.bmp");

  WineProcess viewer(x, WindowsBinDir() + "/" + GetParam(), work.Path());
  const Window window = x.FindWindow("Morvic : Displaying", 90000);
  ASSERT_NE(window, 0u) << viewer.Output();
  int left = 0, top = 0;
  ASSERT_TRUE(FindClientArea(x, window, 800, 600, left, top)) << "no 800 x 600 client area";
  // The window's outer frame starts at the top-left corner of the screen.
  int frameLeft = -1, frameTop = -1;
  ASSERT_TRUE(x.WindowPosition(window, frameLeft, frameTop));
  EXPECT_EQ(frameLeft, 0);
  EXPECT_EQ(frameTop, 0);
  Sleep(9500);  // past the notice of the demo's missing model (about 8 s)

  const std::string referencePath = std::string(MORVIC_SOURCE_DIR) + "/tests/reference/demo-meadow.png";
  const std::vector<uint8_t> reference = XServer::LoadPng(referencePath, 800, 600);
  ASSERT_FALSE(reference.empty()) << referencePath;
  // Outside the sails, single pixels on edges and at depth ties: Wine's context
  // has 24 depth bits where Linux's has 32. No more than a thousandth of the picture.
  PictureNear near;
  near.tolerance = ColourTolerance;
  near.maxShare = AllowedDifference;
  near.timeoutMs = 2000;
  near.left = left;
  near.top = top;
  near.width = 800;
  near.height = 600;
  near.beyond = [](const std::vector<uint8_t>& shot, const std::vector<uint8_t>& expected) {
    const size_t outside = DifferingOutsideTheSails(shot, expected);
    return outside < MaxDifferingOutsideTheSails ? std::string()
                                                 : std::to_string(outside) + " pixels differ outside the sails";
  };
  const PictureSeen seen = ExpectPictureNear(x, reference, std::string(GetParam()) + "-wine-meadow", near,
                                             "the expected picture is " + referencePath);
  const std::vector<uint8_t>& shot = seen.shot;
  const double share = seen.share;
  const double anyShare = DifferingShare(shot, reference, 0);
  const size_t outside = DifferingOutsideTheSails(shot, reference);
  std::printf("%s under Wine: %.2f%% of the pixels differ from the Linux first picture by more than %d, %.2f%% at all, "
              "%zu outside the windmill's sails\n",
              GetParam(), share * 100, ColourTolerance, anyShare * 100, outside);
  RecordProperty("differingPercent", std::to_string(share * 100));

  x.Focus(window);
  Sleep(200);
  x.TapKey("Escape");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(30000, exitCode)) << viewer.Output();
  EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(BothViewers, WindowsViewerTest, ::testing::Values("Morvic.exe", "MorvicX.exe"),
                         [](const ::testing::TestParamInfo<const char*>& testCase) {
                           return std::string(testCase.param).substr(0, std::string(testCase.param).find('.'));
                         });

}  // namespace

namespace {

// F1 asks the display for 800 x 600: a screen of that size gives it, a larger one
// (Xvfb has a single mode) refuses it, and the viewer asks whether to stay in a window.
struct FullScreenCase {
  const char* name;
  int screenWidth, screenHeight;
  bool refused;
};

class WindowsFullScreenTest : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(WindowsFullScreenTest, F1GoesFullScreenOrAsksToStayInAWindow) {
  SKIP_WITHOUT_WINDOWS_PROGRAMS();
  const FullScreenCase& c = GetParam();
  XServer x(c.screenWidth, c.screenHeight);
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  ASSERT_TRUE(WriteDemoFolder(game.Path()));
  WriteArgumentFile(work, WindowsPath(game.Path()) + "\\", WindowsPath(game.Path()) + "\\data\\meadow.gnd");
  fs::copy_file(WindowsBinDir() + "/blank.bmp", work / "blank.bmp");
  WineProcess viewer(x, WindowsBinDir() + "/Morvic.exe", work.Path());
  const Window first = x.FindWindow("MORVIC", 90000);
  ASSERT_NE(first, 0u) << viewer.Output();
  Sleep(500);
  x.Focus(first);
  x.TapKey("F1");
  if (c.refused) {
    const Window question = x.FindWindow("Kelo GL", 30000);
    ASSERT_NE(question, 0u) << viewer.Output();
    x.Focus(question);
    Sleep(200);
    x.TapKey("Return");  // Yes, the default button
  }
  const Window second = x.FindWindow("Kelo's OpenGL Framework", 60000);
  ASSERT_NE(second, 0u) << viewer.Output();
  int width = 0, height = 0;
  ASSERT_TRUE(x.ClientSize(second, width, height));
  if (c.refused) {
    int left = 0, top = 0;
    EXPECT_TRUE(FindClientArea(x, second, 800, 600, left, top)) << "a window with its frame";
  } else {
    EXPECT_EQ(width, 800);  // borderless over the whole screen
    EXPECT_EQ(height, 600);
  }
  x.Focus(second);
  Sleep(300);
  x.TapKey("Escape");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(30000, exitCode)) << viewer.Output();
  EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsFullScreenTest,
                         ::testing::Values(FullScreenCase{"ModeGiven", 800, 600, false},
                                           FullScreenCase{"ModeRefused", 1024, 768, true}),
                         [](const ::testing::TestParamInfo<FullScreenCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

}  // namespace
