// The viewer's keys beyond the first ones and the pointer, in the real program:
// the pointer is the other window's while that one has the focus, H lists the
// keys, Home frames the model, F12 saves the picture, and the main keyboard's
// plus and minus change the fog as the keypad's do.
#include <gtest/gtest.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/BoxScene.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace fs = std::filesystem;

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Screenshots until two in a row are alike: the frames the viewer draws now all look so.
std::vector<uint8_t> SteadyPicture(const XServer& x) {
  std::vector<uint8_t> last = x.Screenshot();
  for (int tries = 0; tries < 40; ++tries) {
    Sleep(150);
    std::vector<uint8_t> next = x.Screenshot();
    if (DifferingShare(last, next, 0) == 0) return next;
    last = next;
  }
  return last;
}

// Taps a key and waits until the picture is no longer before (or timeoutMs pass).
std::vector<uint8_t> TapAndWaitForChange(const XServer& x, const std::string& key, const std::vector<uint8_t>& before,
                                         int timeoutMs = 10000) {
  x.TapKey(key);
  std::vector<uint8_t> shot = x.Screenshot();
  for (int waited = 0; waited < timeoutMs && DifferingShare(before, shot, 0) == 0; waited += 100) {
    Sleep(100);
    shot = x.Screenshot();
  }
  return SteadyPicture(x);
}

class ViewerControls : public ::testing::Test {
 protected:
  void Start(const std::string& file = std::string()) {
    ASSERT_TRUE(x.Ready());
    if (file.empty()) WriteBoxScene(game, work);
    else WriteArgumentFile(work, game.Path() + "/", file);
    viewer = std::make_unique<Process>(x, BinPath("Morvic"), work.Path());
    window = x.FindWindow("MORVIC", 30000);
    ASSERT_NE(window, 0u) << viewer->Output();
    x.Focus(window);
    // A model scene keeps its first title: its first frame is the sign it is shown.
    // Before it the window is one colour, which a busy machine can keep steady a while.
    bool drawn = false;
    for (int waited = 0; waited < 30000 && !drawn; waited += 100) {
      const std::vector<uint8_t> shot = x.Screenshot();
      for (size_t i = 3; i + 2 < shot.size() && !drawn; i += 3)
        drawn = !std::equal(shot.begin(), shot.begin() + 3, shot.begin() + static_cast<std::ptrdiff_t>(i));
      if (!drawn) Sleep(100);
    }
    ASSERT_TRUE(drawn) << "nothing was drawn; " << viewer->Output();
  }
  void TearDown() override {
    if (!viewer) return;
    if (window) x.Focus(window);
    x.KeyDown("Escape");
    int exitCode = -1;
    EXPECT_TRUE(viewer->Wait(20000, exitCode)) << viewer->Output();
    x.KeyUp("Escape");
  }

  XServer x;
  TempDir game, work;
  std::unique_ptr<Process> viewer;
  Window window = 0;
};

TEST_F(ViewerControls, ThePointerIsTheFocusedWindowsAndComingBackDoesNotTurn) {
  Start();
  std::vector<uint8_t> before = SteadyPicture(x);

  // A window of the test's own takes the focus, as the launcher would.
  ::Display* display = x.Connection();
  Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 20, 80, 200, 100, 0, 0, 0xFFFFFF);
  XStoreName(display, other, "other");
  XMapRaised(display, other);
  XSync(display, False);
  Sleep(300);
  x.Focus(other);
  Sleep(500);
  x.MoveCursor(60, 118);
  Sleep(1500);  // many frames: each would have pulled the pointer back
  int cursorX = 0, cursorY = 0;
  x.CursorPosition(cursorX, cursorY);
  EXPECT_EQ(cursorX, 60);
  EXPECT_EQ(cursorY, 118);

  // The focus back: the pointer goes to its rest point first, and the view has not turned.
  XUnmapWindow(display, other);
  XSync(display, False);
  x.Focus(window);
  for (int waited = 0; waited < 10000 && !(cursorX == 400 && cursorY == 300); waited += 100) {
    Sleep(100);
    x.CursorPosition(cursorX, cursorY);
  }
  EXPECT_EQ(cursorX, 400);
  EXPECT_EQ(cursorY, 300);
  std::vector<uint8_t> after = SteadyPicture(x);
  EXPECT_EQ(DifferingShare(before, after, 0), 0.0);
  XDestroyWindow(display, other);
  XSync(display, False);
}

TEST_F(ViewerControls, HShowsEveryKeyAndHAgainGivesTheScenesOwnPicture) {
  Start();
  std::vector<uint8_t> scene = SteadyPicture(x);
  std::vector<uint8_t> listed = TapAndWaitForChange(x, "h", scene);
  // The list lies over the top left of the picture.
  const std::vector<uint8_t> corner = CropPicture(listed, x.Width(), 0, 0, 300, 200);
  EXPECT_GT(DifferingShare(CropPicture(scene, x.Width(), 0, 0, 300, 200), corner, 16), 0.3);
  std::vector<uint8_t> hidden = TapAndWaitForChange(x, "h", listed);
  EXPECT_EQ(DifferingShare(scene, hidden, 0), 0.0) << "pixel for pixel the scene's own";
}

TEST_F(ViewerControls, F12SavesThePictureTheWindowShows) {
  Start();
  std::vector<uint8_t> shown = SteadyPicture(x);
  x.TapKey("F12");
  fs::path saved;
  for (int waited = 0; waited < 15000 && saved.empty(); waited += 100) {
    Sleep(100);
    std::error_code error;
    if (!fs::is_directory(work / "Screenshots", error)) continue;
    for (const auto& entry : fs::directory_iterator(work / "Screenshots"))
      if (entry.path().extension() == ".png" && entry.path().filename().string().rfind("box-", 0) == 0)
        saved = entry.path();
  }
  ASSERT_FALSE(saved.empty()) << viewer->Output();
  Sleep(300);  // written whole and renamed: once there, it is all there
  std::vector<uint8_t> png = XServer::LoadPng(saved.string(), x.Width(), x.Height());
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(DifferingShare(png, shown, 0), 0.0);
  EXPECT_NE(viewer->Output().find("picture saved as " + saved.string()), std::string::npos) << viewer->Output();
}

TEST_F(ViewerControls, TheMainKeyboardsPlusAndMinusChangeTheFogAsTheKeypadsDo) {
  Start();
  std::vector<uint8_t> start = SteadyPicture(x);
  // Thicker with the main keyboard's = (+), then back with the keypad's minus: the same picture.
  for (int i = 0; i < 30; ++i) x.TapKey("equal");
  std::vector<uint8_t> thicker = SteadyPicture(x);
  EXPECT_GT(DifferingShare(start, thicker, 4), 0.01);
  for (int i = 0; i < 30; ++i) x.TapKey("KP_Subtract");
  EXPECT_LT(DifferingShare(start, SteadyPicture(x), 2), 0.001);
  // Thinner with the main minus, back with the keypad's plus.
  for (int i = 0; i < 15; ++i) x.TapKey("minus");
  std::vector<uint8_t> thinner = SteadyPicture(x);
  EXPECT_GT(DifferingShare(start, thinner, 2), 0.001);
  for (int i = 0; i < 15; ++i) x.TapKey("KP_Add");
  EXPECT_LT(DifferingShare(start, SteadyPicture(x), 2), 0.001);
}

// Rows of the picture with the model in them: more than a few pixels that are not the white of sky and fog.
void ModelRows(const std::vector<uint8_t>& rgb, int width, int height, int& top, int& bottom) {
  top = height;
  bottom = -1;
  for (int y = 0; y < height; ++y) {
    int coloured = 0;
    for (int x0 = 0; x0 < width; ++x0) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x0) * 3];
      coloured += p[0] < 235 || p[1] < 235 || p[2] < 235;
    }
    if (coloured > 3) top = std::min(top, y), bottom = std::max(bottom, y);
  }
}

class HomeFraming : public ViewerControls, public ::testing::WithParamInterface<const char*> {};

TEST_P(HomeFraming, HomeShowsTheWholeModelAtAGoodSize) {
  ASSERT_EQ(std::system(("'" + BinPath("morvic-demo-data") + "' '" + game.Path() + "' > /dev/null").c_str()), 0);
  Start(game.Path() + "/data/model/" + GetParam());
  // F2 first: the fog would pale a model framed from afar.
  x.TapKey("F2");
  std::vector<uint8_t> framed = TapAndWaitForChange(x, "Home", SteadyPicture(x));
  int top = 0, bottom = 0;
  ModelRows(framed, x.Width(), x.Height(), top, bottom);
  const int rows = bottom - top + 1;
  EXPECT_GE(rows, x.Height() / 3) << "from " << top << " to " << bottom;
  EXPECT_GT(top, 0) << "the top of the model is in the picture";
  EXPECT_LT(bottom, x.Height() - 1) << "and so is its foot";
}

INSTANTIATE_TEST_SUITE_P(DemoModels, HomeFraming, ::testing::Values("village/windmill.rsm", "village/props/barrel.rsm"),
                         [](const ::testing::TestParamInfo<const char*>& testCase) {
                           return std::string(testCase.param).find("windmill") != std::string::npos ? "Large" : "Small";
                         });

}  // namespace
