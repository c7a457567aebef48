// A file the real viewer can't show: exactly one message box, no "Displaying"
// title at any moment, and exit code 0 once the box is answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct FileCase {
  const char* name;
  const char* file;  // below the game folder
  enum { Missing, NewerWorld, Garbage } content;
};

class UnshowableFileOnScreenTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(UnshowableFileOnScreenTest, OneBoxNoDisplayingTitleAndExitCodeZero) {
  const FileCase& c = GetParam();
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  if (c.content == FileCase::NewerWorld) {
    RswFile world;
    world.groundName = "field.gnd";
    std::vector<uint8_t> bytes = MakeRsw(world);
    bytes[4] = 2;
    bytes[5] = 9;
    game.Write(c.file, bytes);
  } else if (c.content == FileCase::Garbage) {
    std::mt19937 random(1000);
    std::vector<uint8_t> bytes(1000);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    game.Write(c.file, bytes);
  }
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/" + c.file);
  Process viewer(x, BinPath("Morvic"), work.Path());

  // Every title that shows until the box comes.
  bool displaying = false;
  Window box = 0;
  for (int waited = 0; waited < 30000 && !box; waited += 20) {
    std::vector<std::string> titles = x.Titles();
    displaying = displaying || std::find(titles.begin(), titles.end(), "Morvic : Displaying") != titles.end();
    box = x.FindWindow("Error", 0);
    if (!box) Sleep(20);
  }
  ASSERT_NE(box, 0u) << viewer.Output();
  EXPECT_FALSE(displaying);
  x.Focus(box);
  x.TapKey("Return");

  // No second box before the end.
  int exitCode = -1, boxes = 1;
  bool ended = false;
  for (int waited = 0; waited < 20000 && !ended; waited += 50) {
    ended = viewer.Wait(50, exitCode);
    Window another = ended ? 0 : x.FindWindow("Error", 0);
    if (another && another != box) {
      ++boxes;
      box = another;
      x.Focus(box);
      x.TapKey("Return");
    }
  }
  ASSERT_TRUE(ended) << viewer.Output();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, UnshowableFileOnScreenTest,
                         ::testing::Values(FileCase{"MissingWorld", "data/prontera.rsw", FileCase::Missing},
                                           FileCase{"WorldOfVersion29", "data/prontera.rsw", FileCase::NewerWorld},
                                           FileCase{"GarbageModel", "data/model/x.rsm", FileCase::Garbage}),
                         [](const ::testing::TestParamInfo<FileCase>& testCase) { return testCase.param.name; });

}  // namespace
