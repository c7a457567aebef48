// The Windows launcher under Wine on a game folder whose Korean names come as the
// game's archives keep them (CP949) and as an extraction tool on a Western system
// left them on disk (mojibake): the list holds them as Korean text, as the probe
// reads the items from outside; the filter box narrows the list as it is typed
// into; a double-click writes the name the disk has, which the viewer opens.
#include <gtest/gtest.h>

// Before Xlib, whose None macro would clash with GrfEncryption::None.
#include "gamedata/writers/GrfWriter.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/wine/WineHarness.h"

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

// "프론테라" and "마을" as the game's files spell them.
const std::string PronteraCp949 = "\xC7\xC1\xB7\xD0\xC5\xD7\xB6\xF3";
const std::string VillageCp949 = "\xB8\xB6\xC0\xBB";

std::vector<std::string> Items(const std::vector<ProbedLine>& lines) {
  std::vector<std::string> items;
  for (const ProbedLine& line : lines)
    if (line.kind == "item") items.push_back(line.text);
  return items;
}

const ProbedLine* Control(const std::vector<ProbedLine>& lines, long id) {
  for (const ProbedLine& line : lines)
    if (line.kind == "control" && line.id == id) return &line;
  return nullptr;
}

// The list once it reads as wanted, or as it was after a few seconds.
std::vector<ProbedLine> ProbeUntil(const XServer& x, const std::vector<std::string>& wanted) {
  std::vector<ProbedLine> lines;
  const auto start = Clock::now();
  do {
    lines = ProbeWindow(x, "Morvic GUI");
    if (Items(lines) == wanted) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (Clock::now() - start < std::chrono::seconds(10));
  return lines;
}

}  // namespace

TEST(WindowsLauncherNamesTest, KoreanNamesReadAsTextAndTheFilterNarrowsThem) {
  SKIP_WITHOUT_WINDOWS_PROGRAMS();
  TempDir game, installed, elsewhere;
  fs::create_directories(game / "data");
  // On the Linux side of Wine's Z: drive, names are the UTF-8 text Windows programs see.
  std::ofstream(game / "data/alberta.rsw");
  std::ofstream(game / "data/ÇÁ·ÐÅ×¶ó.rsw");
  fs::create_directories(game / "data/model/ÇÁ·ÐÅ×¶ó");
  std::ofstream(game / "data/model/ÇÁ·ÐÅ×¶ó/집.rsm");
  std::vector<GrfWriterEntry> archived{{"data\\" + VillageCp949 + ".rsw", {'x'}}};
  game.Write("data.grf", MakeGrf(0x200, archived).bytes);
  fs::copy_file(WindowsBinDir() + "/MorvicGUI.exe", installed / "MorvicGUI.exe");
  // A viewer that ends at once: what the launcher writes is what is looked at.
  fs::copy_file(WindowsBinDir() + "/morvic-window-probe.exe", installed / "Morvic.exe");

  XServer x(1024, 768);
  ASSERT_TRUE(x.Ready());
  const std::string gameFolder = WindowsPath(game.Path()) + "\\";
  WineProcess launcher(x, installed / "MorvicGUI.exe", elsewhere.Path(), {gameFolder});
  ASSERT_NE(x.FindWindow("Morvic GUI", 90000), 0u) << launcher.Output();
  const std::vector<std::string> worlds{"data\\alberta.rsw", "data\\프론테라.rsw", "data\\마을.rsw"};
  std::vector<ProbedLine> lines = ProbeUntil(x, worlds);
  ASSERT_EQ(Items(lines), worlds);
  // The models too: a folder's name reads as Korean as well.
  const ProbedLine* models = Control(lines, 109);
  ASSERT_NE(models, nullptr);
  x.Click(models->left + 8, (models->top + models->bottom) / 2);
  std::vector<std::string> all = worlds;
  all.push_back("data\\model\\프론테라\\집.rsm");
  lines = ProbeUntil(x, all);
  ASSERT_EQ(Items(lines), all);

  const ProbedLine* filter = Control(lines, 114);
  ASSERT_NE(filter, nullptr);
  x.Click((filter->left + filter->right) / 2, (filter->top + filter->bottom) / 2);
  x.TypeText("ALB");
  EXPECT_EQ(Items(ProbeUntil(x, {"data\\alberta.rsw"})), std::vector<std::string>{"data\\alberta.rsw"});
  for (int i = 0; i < 3; ++i) x.TapKey("BackSpace");
  x.TypeText(".RSW");
  lines = ProbeUntil(x, worlds);
  ASSERT_EQ(Items(lines), worlds);

  // The Korean item launches the disk's own name, in the system's code page (where
  // it is the game's CP949 bytes again).
  const ProbedLine* prontera = nullptr;
  for (const ProbedLine& line : lines)
    if (line.kind == "item" && line.text == all[1]) prontera = &line;
  ASSERT_NE(prontera, nullptr);
  x.Click((prontera->left + prontera->right) / 2, (prontera->top + prontera->bottom) / 2, 2);
  std::string written;
  for (int waited = 0; waited < 10000 && written.empty(); waited += 100) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (fs::exists(installed / "torlund.arg")) written = installed.Read("torlund.arg");
  }
  EXPECT_EQ(written, gameFolder + "\r\n" + gameFolder + "data\\" + PronteraCp949 + ".rsw\r\n");
}
