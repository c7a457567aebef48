// The real launcher in a private X server on a game folder whose data.grf holds a
// million models in folders, as a current client's archives do: the list comes to
// hold every one of them within a bound a slow machine still meets, and a click
// made while the walk runs has its effect at once. How fast it lists is the
// benchmark's (bench/GrfBench.cpp), not this test's.
#include <gtest/gtest.h>

// Before Xlib, whose None macro would clash with GrfEncryption::None.
#include "gamedata/writers/GrfWriter.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kModels = 1000000;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// 1 000 models to a folder, 100 folders to a group; empty entries, as only the table is listed.
std::string ModelName(int i, char separator) {
  char name[64];
  std::snprintf(name, sizeof name, "data%cmodel%cg%02d%cf%03d%cm%07d.rsm", separator, separator, i / 100000, separator,
                i / 1000 % 100, separator, i);
  return name;
}

void WriteArchive(const TempDir& game) {
  std::vector<GrfWriterEntry> entries(kModels + 1);
  entries[0].name = "data\\field.rsw";
  for (int i = 0; i < kModels; ++i) entries[static_cast<size_t>(i) + 1].name = ModelName(i, '\\');
  game.Write("data.grf", MakeGrf(0x200, entries).bytes);
}

// Waits for the launcher's report of a finished listing; the number listed, or -1.
int WaitForListed(const Process& gui, size_t& seen, int timeoutMs) {
  const auto start = Clock::now();
  for (;;) {
    const std::string output = gui.Output();
    const size_t at = output.find("listed ", seen);
    if (at != std::string::npos && output.find('\n', at) != std::string::npos) {
      seen = output.find('\n', at) + 1;
      return std::stoi(output.substr(at + 7));
    }
    if (Clock::now() - start > std::chrono::milliseconds(timeoutMs)) return -1;
    Sleep(50);
  }
}

// Where a control of the launcher is on the screen, from its twips inside the client area.
struct FormGeometry {
  int left = 0, top = 0, menuBar = 0;
  double pixelsPerTwip = 1;

  bool Measure(const XServer& x, Window form) {
    int width = 0, height = 0;
    if (!x.ClientSize(form, width, height) || !x.WindowPosition(form, left, top)) return false;
    pixelsPerTwip = width / 5655.0;
    menuBar = height - static_cast<int>(5490 * pixelsPerTwip + 0.5);
    return true;
  }
  int X(int twips) const { return left + static_cast<int>(twips * pixelsPerTwip); }
  int Y(int twips) const { return top + menuBar + static_cast<int>(twips * pixelsPerTwip); }
};

}  // namespace

TEST(LauncherLargeArchive, AMillionModelsAreListedWhileTheWindowAnswers) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, launcher, elsewhere;
  WriteArchive(game);
  fs::create_directories(game / "data");
  fs::copy_file(BinPath("MorvicGUI"), launcher / "MorvicGUI");
  fs::permissions(launcher / "MorvicGUI", fs::perms::owner_all);
  // A viewer that starts and ends: what the launcher writes is what is looked at.
  launcher.Write("MorvicX", "#!/bin/sh\nexit 0\n");
  fs::permissions(launcher / "MorvicX", fs::perms::owner_all);
  launcher.Write("Morvic.ini", game.Path() + "/\r\n");

  Process gui(x, launcher / "MorvicGUI", elsewhere.Path(), {"QT_QPA_PLATFORM=xcb", "MORVIC_GUI_REPORT_LISTED=1"});
  const Window window = x.FindWindow("Morvic GUI", 20000);
  ASSERT_NE(window, 0u) << gui.Output();
  size_t seen = 0;
  ASSERT_EQ(WaitForListed(gui, seen, 20000), 1) << "the world at start";
  FormGeometry form;
  ASSERT_TRUE(form.Measure(x, window));

  // Model Files, then, while the walk runs, the second viewer: its message shows at once.
  x.Click(form.X(120 + 240) + 7, form.Y(3360 + 720 + 128));
  Sleep(300);
  const auto clicked = Clock::now();
  x.Click(form.X(2520 + 240) + 7, form.Y(3360 + 840 + 128));
  const Window message = x.FindWindow("MorvicGUI", 10000);
  ASSERT_NE(message, 0u) << gui.Output();
  EXPECT_LT(Clock::now() - clicked, std::chrono::seconds(5));
  EXPECT_EQ(gui.Output().find("listed", seen), std::string::npos) << "the walk had ended before the click";
  x.Focus(message);
  x.TapKey("Return");

  // Every model after the world, within a minute.
  EXPECT_EQ(WaitForListed(gui, seen, 60000), kModels + 1) << gui.Output();

  // The last item is the last model: End selects it, Return launches it.
  x.Click(form.X(120) + 30, form.Y(1080) + 8);
  x.Focus(window);
  x.TapKey("End");
  Sleep(300);
  x.TapKey("Return");
  std::string written;
  for (int waited = 0; waited < 10000 && written.empty(); waited += 100) {
    Sleep(100);
    if (fs::exists(launcher / "torlund.arg")) written = launcher.Read("torlund.arg");
  }
  EXPECT_EQ(written, game.Path() + "/\r\n" + game.Path() + "/" + ModelName(kModels - 1, '/') + "\r\n");

  x.CloseWindow(window);
  int exitCode = -1;
  ASSERT_TRUE(gui.Wait(20000, exitCode)) << gui.Output();
  EXPECT_EQ(exitCode, 0);
}
