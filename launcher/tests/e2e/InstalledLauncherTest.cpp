// The launcher installed as a package installs it, where its folder can't be
// written: <prefix>/bin with the viewer, <prefix>/share/morvic with blank.bmp and
// the demo folder, all on a read-only disk of the test's own (it needs root; the
// test skips without it). With nothing saved it lists the demo's worlds, and a
// double-click runs the real viewer in the user's state folder, which gets
// torlund.arg, blank.bmp, the viewer's sortie.txt and, at close, Morvic.ini.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace fs = std::filesystem;

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(InstalledLauncher, ReadOnlyItListsTheDemoAndRunsTheViewerInTheUsersFolder) {
  SmallDisk prefix(160 * 1024 * 1024);
  if (!prefix.Ready()) GTEST_SKIP() << prefix.Problem();
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share/morvic");
  fs::copy_file(BinPath("MorvicGUI"), prefix / "bin/MorvicGUI");
  fs::copy_file(BinPath("Morvic"), prefix / "bin/Morvic");
  fs::copy_file(BinPath("blank.bmp"), prefix / "share/morvic/blank.bmp");
  const std::string demo = prefix / "share/morvic/demo";
  ASSERT_EQ(std::system(("'" + BinPath("morvic-demo-data") + "' '" + demo + "' > /dev/null").c_str()), 0);
  ASSERT_TRUE(prefix.MakeReadOnly());

  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir home, elsewhere;
  const std::string user = home / ".local/state/morvic";  // without XDG_STATE_HOME: its default
  // The user's own folders are the test's: never the real ones.
  std::vector<std::string> environment =
      EnvironmentWithout({"DISPLAY", "SDL_VIDEODRIVER", "QT_QPA_PLATFORM", "HOME", "XDG_STATE_HOME"});
  for (const std::string& variable : {"DISPLAY=" + x.DisplayName(), std::string("SDL_VIDEODRIVER=x11"),
                                      std::string("QT_QPA_PLATFORM=xcb"), "HOME=" + home.Path(),
                                      std::string("MORVIC_GUI_REPORT_LISTED=1")})
    environment.push_back(variable);
  Process gui(prefix / "bin/MorvicGUI", {}, elsewhere.Path(), environment);
  const Window form = x.FindWindow("Morvic GUI", 20000);
  ASSERT_NE(form, 0u) << gui.Output();
  for (int waited = 0; waited < 10000 && gui.Output().find("listed") == std::string::npos; waited += 100) Sleep(100);
  EXPECT_NE(gui.Output().find("listed 3\n"), std::string::npos) << gui.Output();

  // The first world, double-clicked: 120 twips in, 1080 below the menu bar.
  int width = 0, height = 0, left = 0, top = 0;
  ASSERT_TRUE(x.ClientSize(form, width, height) && x.WindowPosition(form, left, top));
  const double pixelsPerTwip = width / 5655.0;
  const int menuBar = height - static_cast<int>(5490 * pixelsPerTwip + 0.5);
  x.Click(left + static_cast<int>(120 * pixelsPerTwip) + 30, top + menuBar + static_cast<int>(1080 * pixelsPerTwip) + 8,
          2);
  const Window viewer = x.FindWindow("Morvic : Displaying", 60000);
  ASSERT_NE(viewer, 0u) << gui.Output();
  const std::string folder = demo + "/";
  EXPECT_EQ(ReadWhole(user + "/torlund.arg"), folder + "\r\n" + folder + "data/highlands.rsw\r\n");
  EXPECT_EQ(ReadWhole(user + "/blank.bmp"), ReadWhole(BinPath("blank.bmp")));
  EXPECT_FALSE(ReadWhole(user + "/sortie.txt").empty());
  x.CloseWindow(viewer);
  for (int waited = 0; waited < 20000 && x.FindWindow("Morvic : Displaying", 0); waited += 100) Sleep(100);

  x.CloseWindow(form);
  int exitCode = -1;
  ASSERT_TRUE(gui.Wait(20000, exitCode)) << gui.Output();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(ReadWhole(user + "/Morvic.ini"), folder + "\r\n");
}
