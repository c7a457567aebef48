// The bundled demo game folder in the real programs: each world opens in
// Morvic and MorvicX, shows a full scene and looks like its reviewed reference
// picture; the launcher lists the folder. scripts/screenshots.sh runs these
// tests to make the README's screenshots and, when asked, new references.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/PictureNear.h"
#include "tests/support/x11/XHarness.h"

#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;

// Share of pixels that may differ by more than ColourTolerance from the
// reference: the sails turn and the frame count at the moment of the
// screenshot is not fixed, the rest of the picture stands still.
constexpr int ColourTolerance = 24;
constexpr double AllowedDifference = 0.04;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool WriteDemoFolder(const std::string& folder) {
  std::string command = "'" + BinPath("morvic-demo-data") + "' '" + folder + "' > /dev/null";
  return std::system(command.c_str()) == 0;
}

// Where the screenshot script wants pictures for the docs ("" when not asked).
std::string ScreenshotFolder() {
  const char* folder = std::getenv("MORVIC_SAVE_SCREENSHOTS");
  return folder ? folder : "";
}

bool UpdatingReferences() {
  const char* update = std::getenv("MORVIC_UPDATE_REFERENCES");
  return update && std::string(update) == "1";
}

std::string ReferencePath(const std::string& name) {
  return std::string(MORVIC_SOURCE_DIR) + "/tests/reference/" + name + ".png";
}

// Pixels well away from the white of the clear colour and the fog.
double ColouredShare(const std::vector<uint8_t>& rgb) {
  size_t coloured = 0, pixels = rgb.size() / 3;
  for (size_t i = 0; i < rgb.size(); i += 3) coloured += rgb[i] < 200 || rgb[i + 1] < 200 || rgb[i + 2] < 200;
  return pixels ? static_cast<double>(coloured) / static_cast<double>(pixels) : 0.0;
}

using DemoCase = std::tuple<const char*, const char*>;  // program, world

class DemoWorlds : public ::testing::TestWithParam<DemoCase> {};

TEST_P(DemoWorlds, OpensShowsTheSceneAndMatchesItsReference) {
  const std::string program = std::get<0>(GetParam()), world = std::get<1>(GetParam());
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  ASSERT_TRUE(WriteDemoFolder(game.Path()));
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/" + world + ".rsw");
  Process viewer(x, BinPath(program), work.Path());
  ASSERT_TRUE(x.WaitForTitle("Morvic : Displaying", 60000)) << viewer.Output();
  // Past the notice of the demo's one missing model (about 8 s); nothing moves the camera without input.
  Sleep(9500);
  std::vector<uint8_t> shot = x.Screenshot();
  ASSERT_EQ(shot.size(), static_cast<size_t>(x.Width()) * x.Height() * 3);

  // Ground below, models standing on it: most of the lower part of the picture is coloured.
  EXPECT_GT(ColouredShare(shot), 0.35);

  const std::string name = "demo-" + world;
  if (program == "Morvic") {
    if (UpdatingReferences()) {
      ASSERT_TRUE(XServer::SavePng(shot, x.Width(), x.Height(), ReferencePath(name)));
    }
    if (!ScreenshotFolder().empty()) {
      ASSERT_TRUE(XServer::SavePng(shot, x.Width(), x.Height(), ScreenshotFolder() + "/" + name + ".png"));
    }
  }
  std::vector<uint8_t> reference = XServer::LoadPng(ReferencePath(name), x.Width(), x.Height());
  ASSERT_FALSE(reference.empty()) << ReferencePath(name) << " is missing or of another size; "
                                  << "scripts/screenshots.sh --update-references makes it";
  PictureNear near;
  near.tolerance = ColourTolerance;
  near.maxShare = AllowedDifference;
  near.timeoutMs = 2000;
  const double share =
      ExpectPictureNear(x, reference, program + "-" + name, near, "the reference is " + ReferencePath(name)).share;
  RecordProperty("differingPercent", std::to_string(share * 100));
  std::printf("%s %s: %.2f%% of the pixels differ from the reference\n", program.c_str(), world.c_str(), share * 100);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoWorlds,
                         ::testing::Combine(::testing::Values("Morvic", "MorvicX"),
                                            ::testing::Values("meadow", "ruins")),
                         [](const ::testing::TestParamInfo<DemoCase>& testCase) {
                           return std::string(std::get<0>(testCase.param)) + "_" + std::get<1>(testCase.param);
                         });

// The launcher with Morvic.ini pointing at the demo folder lists its worlds.
TEST(DemoLauncher, ShowsTheDemoFolderFromMorvicIni) {
  if (!fs::exists(BinPath("MorvicGUI"))) GTEST_SKIP() << "the launcher is not built";
  // A copy of the launcher with the demo folder next to it, as scripts/demo.sh
  // lays them out; the build's own Morvic.ini is not touched.
  TempDir launcherFolder;
  std::string game = launcherFolder / "demo";
  ASSERT_TRUE(WriteDemoFolder(game));
  fs::copy_file(BinPath("MorvicGUI"), launcherFolder / "MorvicGUI");
  launcherFolder.Write("Morvic.ini", game + "/\r\n");
  XServer x;
  ASSERT_TRUE(x.Ready());
  Process launcher(x, launcherFolder / "MorvicGUI", launcherFolder.Path());
  Window window = x.FindWindow("Morvic GUI", 30000);
  ASSERT_NE(window, 0u) << launcher.Output();
  Sleep(1500);
  int left = 0, top = 0, width = 0, height = 0;
  ASSERT_TRUE(x.WindowPosition(window, left, top));
  ASSERT_TRUE(x.ClientSize(window, width, height));
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  std::vector<uint8_t> screen = x.Screenshot(), picture;
  for (int y = top; y < top + height && y < x.Height(); ++y)
    for (int column = left; column < left + width && column < x.Width(); ++column) {
      size_t at = (static_cast<size_t>(y) * x.Width() + column) * 3;
      picture.insert(picture.end(), screen.begin() + static_cast<long>(at), screen.begin() + static_cast<long>(at) + 3);
    }
  // A drawn form: text, frames and the list, not one flat colour.
  ASSERT_EQ(picture.size(), static_cast<size_t>(width) * height * 3);
  EXPECT_GT(ColouredShare(picture), 0.01);
  if (!ScreenshotFolder().empty()) {
    ASSERT_TRUE(XServer::SavePng(picture, width, height, ScreenshotFolder() + "/demo-launcher.png"));
  }
}

// The first picture of a world started from the launcher, with the pointer sent
// to (pointerX, pointerY) right after the double-click, as a user's hand goes on
// moving; past the notice of the demo's missing model, look takes it.
std::vector<uint8_t> FirstPictureFromTheLauncher(int pointerX, int pointerY,
                                                 const std::function<std::vector<uint8_t>(const XServer&)>& look,
                                                 std::string& failure) {
  auto fail = [&failure](const std::string& why) {
    failure = why;
    return std::vector<uint8_t>();
  };
  TempDir launcherFolder;
  const std::string game = launcherFolder / "demo";
  if (!WriteDemoFolder(game)) return fail("no demo folder");
  fs::copy_file(BinPath("MorvicGUI"), launcherFolder / "MorvicGUI");
  fs::create_symlink(BinPath("Morvic"), launcherFolder / "Morvic");
  fs::create_symlink(BinPath("blank.bmp"), launcherFolder / "blank.bmp");
  XServer x;
  if (!x.Ready()) return fail("no X server");
  // Started on the demo folder, as scripts/demo.sh starts it.
  Process launcher(x, launcherFolder / "MorvicGUI", launcherFolder.Path(), {}, {game});
  const Window form = x.FindWindow("Morvic GUI", 30000);
  if (!form) return fail("no launcher window: " + launcher.Output());
  Sleep(500);

  // The first item of the list (the meadow): the list starts 1080 twips below the menu bar and 120 in.
  int width = 0, height = 0, left = 0, top = 0;
  x.ClientSize(form, width, height);
  x.WindowPosition(form, left, top);
  const double pixelsPerTwip = width / 5655.0;
  const int menuBar = height - static_cast<int>(5490 * pixelsPerTwip + 0.5);
  x.MoveCursor(left + static_cast<int>(120 * pixelsPerTwip) + 30, top + menuBar + static_cast<int>(1080 * pixelsPerTwip) + 8);
  ::Display* display = x.Connection();
  for (int click = 0; click < 2; ++click) {
    if (click) Sleep(60);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
  }
  x.MoveCursor(pointerX, pointerY);

  if (!x.WaitForTitle("Morvic : Displaying", 60000))
    return fail("the viewer did not show the world: " + launcher.Output());
  Sleep(9500);  // past the notice of the demo's missing model
  std::vector<uint8_t> shot = look(x);
  x.CloseWindow(x.FindWindow("Morvic : Displaying", 0));
  for (int waited = 0; waited < 10000 && x.FindWindow("Morvic : Displaying", 0); waited += 100) Sleep(100);
  return shot;
}

TEST(DemoLauncher, FirstPictureIsTheSameWhereverThePointerWas) {
  if (!fs::exists(BinPath("MorvicGUI"))) GTEST_SKIP() << "the launcher is not built";
  std::string failure;
  const std::vector<uint8_t> centre =
      FirstPictureFromTheLauncher(400, 300, [](const XServer& x) { return x.Screenshot(); }, failure);
  ASSERT_FALSE(centre.empty()) << failure;
  // Only the turning sails, the cross and fog rounding may differ.
  PictureNear near;
  near.tolerance = ColourTolerance;
  near.maxShare = AllowedDifference;
  near.timeoutMs = 2000;
  const std::vector<uint8_t> corner = FirstPictureFromTheLauncher(
      0, 0,
      [&](const XServer& x) {
        return ExpectPictureNear(x, centre, "first-picture-corner", near,
                                 "the expected picture is the one with the pointer at the centre")
            .shot;
      },
      failure);
  ASSERT_FALSE(corner.empty()) << failure;
  // The ground, not the sky: a view turned up by the corner's distance is mostly white.
  EXPECT_GT(ColouredShare(corner), 0.35);
}

}  // namespace
