// The Windows launcher under Wine, installed with the viewers in a folder of its
// own and started on the demo folder: the list it shows, read from its list box
// as an accessibility tool reads it, and a double-click that writes torlund.arg
// and starts Morvic.exe.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/wine/WineHarness.h"

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool WriteDemoFolder(const std::string& folder) {
  std::string command = "'" + BinPath("morvic-demo-data") + "' '" + folder + "' > /dev/null";
  return std::system(command.c_str()) == 0;
}

std::vector<std::string> Items(const std::vector<ProbedLine>& lines) {
  std::vector<std::string> items;
  for (const ProbedLine& line : lines)
    if (line.kind == "item") items.push_back(line.text);
  return items;
}

const ProbedLine* Find(const std::vector<ProbedLine>& lines, const std::string& kind, const std::string& text) {
  for (const ProbedLine& line : lines)
    if (line.kind == kind && line.text == text) return &line;
  return nullptr;
}

// The items once the list holds count of them (a refresh runs after a click).
std::vector<ProbedLine> ProbeUntil(const XServer& x, size_t count) {
  std::vector<ProbedLine> lines;
  const auto start = Clock::now();
  do {
    lines = ProbeWindow(x, "Morvic GUI");
    if (Items(lines).size() == count) break;
    Sleep(250);
  } while (Clock::now() - start < std::chrono::seconds(30));
  return lines;
}

TEST(WindowsLauncherTest, ListsTheDemoWorldsAndADoubleClickStartsMorvic) {
  SKIP_WITHOUT_WINDOWS_PROGRAMS();
  XServer x(1024, 768);
  ASSERT_TRUE(x.Ready());
  TempDir installed;
  for (const char* file : {"MorvicGUI.exe", "Morvic.exe", "MorvicX.exe", "blank.bmp"})
    fs::copy_file(WindowsBinDir() + "/" + file, installed / file);
  ASSERT_TRUE(WriteDemoFolder(installed / "demo"));
  const std::string gameFolder = WindowsPath(installed / "demo") + "\\";

  // Started elsewhere, as from a shortcut: the viewer must still find torlund.arg.
  TempDir elsewhere;
  WineProcess launcher(x, installed / "MorvicGUI.exe", elsewhere.Path(), {gameFolder});
  const Window form = x.FindWindow("Morvic GUI", 90000);
  ASSERT_NE(form, 0u) << launcher.Output();

  std::vector<ProbedLine> lines = ProbeUntil(x, 3);
  EXPECT_EQ(Items(lines), (std::vector<std::string>{"data\\highlands.rsw", "data\\meadow.rsw", "data\\ruins.rsw"}));
  if (const char* folder = std::getenv("MORVIC_SAVE_SCREENSHOTS")) {
    // The whole window, frame and all, as Wine draws it: the README's picture of the Windows launcher.
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(x.WindowPosition(form, left, top) && x.ClientSize(form, width, height));
    ASSERT_TRUE(XServer::SavePng(CropPicture(x.Screenshot(), x.Width(), left, top, width, height), width, height,
                                 std::string(folder) + "/windows-launcher.png"));
  }
  ASSERT_NE(Find(lines, "control", gameFolder), nullptr) << "the path box shows the folder";

  // Ticking the model box lists the models after the worlds.
  const ProbedLine* models = Find(lines, "control", "Model Files (*.RSM)");
  ASSERT_NE(models, nullptr);
  x.Click(models->left + 8, (models->top + models->bottom) / 2);
  const auto start = Clock::now();
  do {
    Sleep(250);
    lines = ProbeWindow(x, "Morvic GUI");
  } while (Items(lines).size() <= 3 && Clock::now() - start < std::chrono::seconds(30));
  const std::vector<std::string> items = Items(lines);
  ASSERT_GT(items.size(), 3u);
  EXPECT_EQ(items[1], "data\\meadow.rsw");
  for (size_t i = 3; i < items.size(); ++i) EXPECT_EQ(items[i].rfind("data\\model\\", 0), 0u) << items[i];

  const ProbedLine* meadow = Find(lines, "item", "data\\meadow.rsw");
  ASSERT_NE(meadow, nullptr);
  x.Click((meadow->left + meadow->right) / 2, (meadow->top + meadow->bottom) / 2, 2);
  ASSERT_NE(x.FindWindow("Morvic : Displaying", 90000), 0u) << launcher.Output();
  EXPECT_EQ(installed.Read("torlund.arg"), gameFolder + "\r\n" + gameFolder + "data\\meadow.rsw\r\n");
}

}  // namespace
