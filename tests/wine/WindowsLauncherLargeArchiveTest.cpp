// The Windows launcher under Wine on a game folder whose data.grf holds tens of
// thousands of models in folders: after a click on the model box its list holds
// every one of them, in walk order, as the probe reads them from outside. The
// archive is as large as reading each item from another program (a millisecond
// or so under Wine) allows in a test; a million are listed in the benchmark's
// figures (docs/PERFORMANCE.md).
#include <gtest/gtest.h>

// Before Xlib, whose None macro would clash with GrfEncryption::None.
#include "gamedata/writers/GrfWriter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/wine/WineHarness.h"

namespace {

namespace fs = std::filesystem;

constexpr int kModels = 20000;

// 1 000 models to a folder; the entries are empty, as only the table is listed.
std::string ModelName(int i, char separator) {
  char name[64];
  std::snprintf(name, sizeof name, "data%cmodel%cf%03d%cm%05d.rsm", separator, separator, i / 1000, separator, i);
  return name;
}

std::vector<std::string> Items(const std::vector<ProbedLine>& lines) {
  std::vector<std::string> items;
  for (const ProbedLine& line : lines)
    if (line.kind == "item") items.push_back(line.text);
  return items;
}

}  // namespace

TEST(WindowsLauncherLargeArchiveTest, EveryModelOfTheArchiveIsListed) {
  SKIP_WITHOUT_WINDOWS_PROGRAMS();
  TempDir game, installed, elsewhere;
  std::vector<GrfWriterEntry> entries(kModels + 1);
  entries[0].name = "data\\field.rsw";
  std::vector<std::string> expected{"data\\field.rsw"};
  for (int i = 0; i < kModels; ++i) {
    entries[static_cast<size_t>(i) + 1].name = ModelName(i, '\\');
    expected.push_back(ModelName(i, '\\'));
  }
  game.Write("data.grf", MakeGrf(0x200, entries).bytes);
  fs::create_directories(game / "data");
  fs::copy_file(WindowsBinDir() + "/MorvicGUI.exe", installed / "MorvicGUI.exe");

  XServer x(1024, 768);
  ASSERT_TRUE(x.Ready());
  WineProcess launcher(x, installed / "MorvicGUI.exe", elsewhere.Path(), {WindowsPath(game.Path()) + "\\"});
  ASSERT_NE(x.FindWindow("Morvic GUI", 90000), 0u) << launcher.Output();
  std::vector<ProbedLine> lines = ProbeWindow(x, "Morvic GUI");
  ASSERT_EQ(Items(lines), std::vector<std::string>{"data\\field.rsw"});

  const ProbedLine* models = nullptr;
  for (const ProbedLine& line : lines)
    if (line.kind == "control" && line.text == "Model Files (*.RSM)") models = &line;
  ASSERT_NE(models, nullptr);
  x.Click(models->left + 8, (models->top + models->bottom) / 2);
  // The walk takes a fraction of a second; reading the list back takes far longer.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (int probe = 0; probe < 3; ++probe) {
    lines = ProbeWindow(x, "Morvic GUI");
    if (Items(lines).size() == expected.size()) break;
  }
  EXPECT_EQ(Items(lines), expected);
}
