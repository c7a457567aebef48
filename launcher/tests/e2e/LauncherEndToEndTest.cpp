// The real launcher in a private X server: a double-click on a generated world
// starts the real viewer, which shows "MORVIC" and then "Morvic : Displaying";
// a hostile archive in the saved game folder leaves the launcher up.
#include <gtest/gtest.h>

// Before Xlib, whose None macro would clash with GrfEncryption::None.
#include "gamedata/writers/GrfWriter.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RswWriter.h"
#include "launcher/tests/e2e/WindowWatcher.h"
#include "tests/support/HouseField.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace fs = std::filesystem;

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void WriteWorld(const TempDir& game) {
  std::vector<uint8_t> green;
  for (int i = 0; i < 64; ++i) green.insert(green.end(), {60, 150, 60});
  game.Write("data/texture/grass.bmp", MakeBmp24(8, 8, green));
  game.Write("data/texture/wall.bmp", MakeBmp24(8, 8, green));
  game.Write("data/field.gnd", WriteGnd(FlatGnd(20, 20, {"grass.bmp"})));
  game.Write("data/model/house.rsm", HouseModel({"wall.bmp"}));
  RswFile world;
  world.groundName = "field.gnd";
  RswObject object;
  object.modelName = "house.rsm";
  object.position[2] = 100;
  world.objects.push_back(object);
  game.Write("data/field.rsw", MakeRsw(world));
}

// The launcher and the viewer side by side in a folder of their own, as installed.
void InstallLauncher(const TempDir& folder) {
  fs::copy_file(BinPath("MorvicGUI"), folder / "MorvicGUI");
  fs::permissions(folder / "MorvicGUI", fs::perms::owner_all);
  fs::create_symlink(BinPath("Morvic"), folder / "Morvic");
  fs::create_symlink(BinPath("blank.bmp"), folder / "blank.bmp");
}

void ClickAt(const XServer& x, int rootX, int rootY, int clicks) { x.Click(rootX, rootY, clicks); }

void DoubleClickAt(const XServer& x, int rootX, int rootY) { ClickAt(x, rootX, rootY, 2); }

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

// Dark pixels (item text) inside the list box: none while it is empty.
int ListTextPixels(const XServer& x, const FormGeometry& form) {
  const std::vector<uint8_t> screen = x.Screenshot();
  int dark = 0;
  for (int y = form.Y(1080) + 3; y < form.Y(1080 + 1665) - 3 && y < x.Height(); ++y)
    for (int column = form.X(120) + 3; column < form.X(120 + 5415) - 20 && column < x.Width(); ++column) {
      const uint8_t* pixel = &screen[(static_cast<size_t>(y) * x.Width() + column) * 3];
      dark += pixel[0] < 100 && pixel[1] < 100 && pixel[2] < 100;
    }
  return dark;
}

// Double-clicks the list's first item, waits for the viewer it starts and closes it.
// Returns the argument file the launcher wrote.
std::string LaunchFirstItem(const XServer& x, const FormGeometry& form, const TempDir& launcher,
                            const std::string& output) {
  DoubleClickAt(x, form.X(120) + 30, form.Y(1080) + 8);
  // A world: the title has moved on from "MORVIC" by the time it is drawn.
  const Window viewer = x.FindWindow("Morvic : Displaying", 30000);
  EXPECT_NE(viewer, 0u) << output;
  if (!viewer) return "";
  const std::string written = launcher.Read("torlund.arg");
  x.CloseWindow(viewer);
  for (int waited = 0; waited < 20000 && x.FindWindow("Morvic : Displaying", 0); waited += 100) Sleep(100);
  return written;
}

// The arguments of the running viewer started as program (its full path), read
// from /proc; empty when no such process runs.
std::vector<std::string> RunningArguments(const fs::path& program) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    std::ifstream file(entry.path() / "cmdline", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    for (size_t start = 0; start < bytes.size();) {
      size_t end = bytes.find('\0', start);
      if (end == std::string::npos) end = bytes.size();
      words.push_back(bytes.substr(start, end - start));
      start = end + 1;
    }
    if (!words.empty() && words[0] == program.string()) return {words.begin() + 1, words.end()};
  }
  return {};
}

// Runs MorvicGUI with these arguments and no display at all; false when it hangs.
bool RunWithoutDisplay(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                       int& exitCode, std::string& output, std::string& errors) {
  TempDir work;
  std::vector<std::string> environment =
      EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SDL_VIDEODRIVER"});
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  Process gui(BinPath("MorvicGUI"), arguments, work.Path(), environment);
  const bool ended = gui.Wait(10000, exitCode);
  errors = gui.ErrorOutput();
  output = gui.Output().substr(0, gui.Output().size() - errors.size());
  return ended;
}

}  // namespace

TEST(LauncherEndToEnd, DoubleClickOnAWorldStartsTheViewer) {
  XInitThreads();  // the window watcher has a connection and a thread of its own
  XServer x;
  ASSERT_TRUE(x.Ready());
  WindowWatcher watcher(x.DisplayName());
  ASSERT_TRUE(watcher.Ready());

  TempDir game, launcher, elsewhere;
  WriteWorld(game);
  InstallLauncher(launcher);
  launcher.Write("Morvic.ini", game.Path() + "/\r\n");

  Process gui(x, launcher / "MorvicGUI", elsewhere.Path(), {"QT_QPA_PLATFORM=xcb"});
  const Window form = x.FindWindow("Morvic GUI", 20000);
  ASSERT_NE(form, 0u) << gui.Output();

  // The first list item: the list starts 1080 twips below the menu bar and 120 in.
  Sleep(500);
  int width = 0, height = 0, left = 0, top = 0;
  ASSERT_TRUE(x.ClientSize(form, width, height));
  ASSERT_TRUE(x.WindowPosition(form, left, top));
  const double pixelsPerTwip = width / 5655.0;
  const int menuBar = height - static_cast<int>(5490 * pixelsPerTwip + 0.5);
  DoubleClickAt(x, left + static_cast<int>(120 * pixelsPerTwip) + 30,
                top + menuBar + static_cast<int>(1080 * pixelsPerTwip) + 8);

  const Window viewer = watcher.WaitForTitles("MORVIC", "Morvic : Displaying", 30000);
  std::string seen;
  for (const auto& [window, titles] : watcher.Histories())
    for (const std::string& title : titles) seen += "[" + title + "] ";
  ASSERT_NE(viewer, 0u) << seen << gui.Output();

  // The viewer ran in the launcher folder on the argument file written there.
  EXPECT_EQ(launcher.Read("torlund.arg"),
            game.Path() + "/\r\n" + game.Path() + "/data/field.rsw\r\n");
  EXPECT_EQ(launcher.Read("sortie.txt"), "1 1 house.rsm\n");

  x.CloseWindow(viewer);
  for (int waited = 0; waited < 20000 && x.FindWindow("Morvic : Displaying", 0); waited += 100) Sleep(100);
  EXPECT_EQ(x.FindWindow("Morvic : Displaying", 0), 0u);

  // Closing the launcher saves the game folder.
  x.CloseWindow(form);
  int exitCode = -1;
  ASSERT_TRUE(gui.Wait(20000, exitCode)) << gui.Output();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(launcher.Read("Morvic.ini"), game.Path() + "/\r\n");
}

TEST(LauncherEndToEnd, AFolderTypedInThePathBoxAndEnterListsItsWorlds) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, launcher, elsewhere;
  WriteWorld(game);
  InstallLauncher(launcher);  // no Morvic.ini: the default folder, nothing listed
  Process gui(x, launcher / "MorvicGUI", elsewhere.Path(), {"QT_QPA_PLATFORM=xcb"});
  const Window window = x.FindWindow("Morvic GUI", 20000);
  ASSERT_NE(window, 0u) << gui.Output();
  Sleep(500);
  FormGeometry form;
  ASSERT_TRUE(form.Measure(x, window));

  // Into the path box, everything selected, the folder typed over it, then Enter.
  x.Focus(window);
  DoubleClickAt(x, form.X(120) + 20, form.Y(360) + 6);
  x.KeyDown("Control_L");
  x.TapKey("a");
  x.KeyUp("Control_L");
  x.TypeText(game.Path() + "/");
  Sleep(300);
  EXPECT_EQ(ListTextPixels(x, form), 0) << "listed before Enter";
  x.TapKey("Return");
  int listed = 0;
  for (int waited = 0; waited < 5000 && !listed; waited += 100) {
    Sleep(100);
    listed = ListTextPixels(x, form);
  }
  EXPECT_GT(listed, 0) << "Enter listed nothing";

  EXPECT_EQ(LaunchFirstItem(x, form, launcher, gui.Output()),
            game.Path() + "/\r\n" + game.Path() + "/data/field.rsw\r\n");
  x.CloseWindow(window);
  int exitCode = -1;
  ASSERT_TRUE(gui.Wait(20000, exitCode)) << gui.Output();
  EXPECT_EQ(launcher.Read("Morvic.ini"), game.Path() + "/\r\n");
}

TEST(LauncherEndToEnd, AFolderOnTheCommandLineIsListedAndSavedAtExit) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, launcher, elsewhere;
  WriteWorld(game);
  InstallLauncher(launcher);
  launcher.Write("Morvic.ini", elsewhere.Path() + "/\r\n");
  // Without its final separator, as a shell completes it.
  Process gui(x, launcher / "MorvicGUI", elsewhere.Path(), {"QT_QPA_PLATFORM=xcb"}, {game.Path()});
  const Window window = x.FindWindow("Morvic GUI", 20000);
  ASSERT_NE(window, 0u) << gui.Output();
  Sleep(500);
  FormGeometry form;
  ASSERT_TRUE(form.Measure(x, window));

  EXPECT_EQ(LaunchFirstItem(x, form, launcher, gui.Output()),
            game.Path() + "/\r\n" + game.Path() + "/data/field.rsw\r\n");
  EXPECT_EQ(launcher.Read("Morvic.ini"), elsewhere.Path() + "/\r\n") << "saved before the exit";
  x.CloseWindow(window);
  int exitCode = -1;
  ASSERT_TRUE(gui.Wait(20000, exitCode)) << gui.Output();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(launcher.Read("Morvic.ini"), game.Path() + "/\r\n");
}

TEST(LauncherEndToEnd, HelpPrintsTheUsageWithoutADisplay) {
  int exitCode = -1;
  std::string output, errors;
  ASSERT_TRUE(RunWithoutDisplay({"--help"}, {}, exitCode, output, errors));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(output.rfind("Usage: MorvicGUI [FOLDER]\n", 0), 0u) << output;
  EXPECT_EQ(errors, "");
}

TEST(LauncherEndToEnd, WithoutADisplayOneLineAndAnExitCode) {
  struct Case {
    const char* name;
    std::vector<std::string> environment;
  } cases[] = {{"no DISPLAY", {}}, {"a display no server listens on", {"DISPLAY=:4077"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int exitCode = -1;
    std::string output, errors;
    ASSERT_TRUE(RunWithoutDisplay({}, c.environment, exitCode, output, errors));
    EXPECT_EQ(exitCode, 1) << "not Qt's abort";
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("MorvicGUI: ", 0), 0u) << errors;
    EXPECT_NE(errors.find("display"), std::string::npos) << errors;
  }
}

// A data.grf of under 512 bytes whose one entry lies 200 000 folders deep once
// made the launcher die at every start, since the folder is saved in Morvic.ini.
TEST(LauncherEndToEnd, AnArchiveNestedDeeperThanAnyGameNameLeavesTheLauncherUp) {
  XInitThreads();
  XServer x;
  ASSERT_TRUE(x.Ready());
  WindowWatcher watcher(x.DisplayName());
  ASSERT_TRUE(watcher.Ready());

  TempDir game, launcher, elsewhere;
  WriteWorld(game);
  fs::remove(game / "data/model/house.rsm");  // the archive's entry is the only model there could be
  std::string deep = "data\\model\\";
  for (int i = 0; i < 200000; ++i) deep += "a\\";
  const std::vector<uint8_t> archive = MakeGrf(0x200, {{deep + "x.rsm", {}}}).bytes;
  ASSERT_LE(archive.size(), 512u);
  game.Write("data.grf", archive);
  InstallLauncher(launcher);
  launcher.Write("Morvic.ini", game.Path() + "/\r\n");

  Process gui(x, launcher / "MorvicGUI", elsewhere.Path(), {"QT_QPA_PLATFORM=xcb"});
  const Window form = x.FindWindow("Morvic GUI", 20000);
  ASSERT_NE(form, 0u) << gui.Output();
  Sleep(500);
  FormGeometry place;
  ASSERT_TRUE(place.Measure(x, form));

  // Model Files: the walk goes through the archive's folders too.
  ClickAt(x, place.X(120 + 240) + 7, place.Y(3360 + 720 + 128), 1);
  Sleep(1500);
  ASSERT_TRUE(gui.Running()) << gui.Output();

  // The list holds the world alone: double-clicks on the rows below it start nothing.
  for (int row = 1; row <= 3; ++row) DoubleClickAt(x, place.X(120) + 30, place.Y(1080) + 8 + 18 * row);
  Sleep(1000);
  EXPECT_FALSE(fs::exists(launcher / "torlund.arg")) << launcher.Read("torlund.arg");

  DoubleClickAt(x, place.X(120) + 30, place.Y(1080) + 8);
  const Window viewer = watcher.WaitForTitles("MORVIC", "Morvic : Displaying", 30000);
  ASSERT_NE(viewer, 0u) << gui.Output();
  EXPECT_EQ(launcher.Read("torlund.arg"), game.Path() + "/\r\n" + game.Path() + "/data/field.rsw\r\n");
  x.CloseWindow(viewer);

  ASSERT_TRUE(gui.Running()) << gui.Output();
  x.CloseWindow(form);
  int exitCode = -1;
  ASSERT_TRUE(gui.Wait(20000, exitCode)) << gui.Output();
  EXPECT_EQ(exitCode, 0);
}

TEST(LauncherEndToEnd, TheGameLookBoxStartsTheViewerWithTheGameLook) {
  XInitThreads();
  XServer x;
  ASSERT_TRUE(x.Ready());
  WindowWatcher watcher(x.DisplayName());
  ASSERT_TRUE(watcher.Ready());

  TempDir game, launcher, elsewhere;
  WriteWorld(game);
  InstallLauncher(launcher);
  launcher.Write("Morvic.ini", game.Path() + "/\r\nGameLook=1\r\n");

  Process gui(x, launcher / "MorvicGUI", elsewhere.Path(), {"QT_QPA_PLATFORM=xcb"});
  const Window form = x.FindWindow("Morvic GUI", 20000);
  ASSERT_NE(form, 0u) << gui.Output();
  Sleep(500);
  FormGeometry place;
  ASSERT_TRUE(place.Measure(x, form));

  // Ticked from Morvic.ini: the viewer runs with the option that turns the game look on.
  DoubleClickAt(x, place.X(120) + 30, place.Y(1080) + 8);
  Window viewer = watcher.WaitForTitles("MORVIC", "Morvic : Displaying", 30000);
  ASSERT_NE(viewer, 0u) << gui.Output();
  EXPECT_EQ(RunningArguments(launcher / "Morvic"), std::vector<std::string>{"--game-look"});
  x.CloseWindow(viewer);
  for (int waited = 0; waited < 20000 && x.FindWindow("Morvic : Displaying", 0); waited += 100) Sleep(100);

  // Unticked: no option, and the second line of Morvic.ini goes at exit.
  ClickAt(x, place.X(120) + 7, place.Y(5040 + 128), 1);
  Sleep(300);
  DoubleClickAt(x, place.X(120) + 30, place.Y(1080) + 8);
  viewer = x.FindWindow("Morvic : Displaying", 30000);
  ASSERT_NE(viewer, 0u) << gui.Output();
  EXPECT_TRUE(RunningArguments(launcher / "Morvic").empty());
  x.CloseWindow(viewer);
  for (int waited = 0; waited < 20000 && x.FindWindow("Morvic : Displaying", 0); waited += 100) Sleep(100);

  x.CloseWindow(form);
  int exitCode = -1;
  ASSERT_TRUE(gui.Wait(20000, exitCode)) << gui.Output();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(launcher.Read("Morvic.ini"), game.Path() + "/\r\n");
}
