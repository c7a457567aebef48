// The model log where it can't be written: a full disk or a read-only folder.
// The real viewer still shows the world, says so on standard error naming the
// file and the reason, and the log of an earlier load stays as it was (the
// message says whose it is) with nothing left beside it. The viewer's folder is
// a small disk of the test's own (it needs root; the test skips without it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/HouseField.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

struct DiskCase {
  const char* name;
  bool readOnly;  // else full
  const char* reason;
};

void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }

class ModelLogTest : public ::testing::TestWithParam<DiskCase> {};

TEST_P(ModelLogTest, AnUnwritableLogIsToldAndTheOldOneKept) {
  SmallDisk disk;
  if (!disk.Ready()) GTEST_SKIP() << disk.Problem();
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game;
  game.Write("data/field.gnd", WriteGnd(FlatGnd(8, 8, {"grass.bmp"})));
  game.Write("data/model/house.rsm", HouseModel({}));
  RswFile world;
  world.groundName = "field.gnd";
  world.objects.push_back(RswObject{"house.rsm"});
  game.Write("data/field.rsw", MakeRsw(world));

  const std::string oldLog = "0 1 tree.rsm\n";
  disk.Write("sortie.txt", oldLog);
  disk.Write("torlund.arg", game.Path() + "/\r\n" + game.Path() + "/data/field.rsw\r\n");
  ASSERT_TRUE(GetParam().readOnly ? disk.MakeReadOnly() : disk.Fill());

  std::vector<std::string> environment = EnvironmentWithout({"DISPLAY", "SDL_VIDEODRIVER"});
  environment.push_back("DISPLAY=" + x.DisplayName());
  environment.push_back("SDL_VIDEODRIVER=x11");
  Process viewer(BinPath("Morvic"), {}, disk.Path(), environment);
  const Window window = x.FindWindow("Morvic : Displaying", 30000);
  ASSERT_NE(window, 0u) << viewer.Output();
  x.Focus(window);
  x.KeyDown("Escape");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  EXPECT_EQ(exitCode, 0);

  EXPECT_NE(viewer.ErrorOutput().find("Morvic: could not write " + (disk / "sortie.txt") + ": " + GetParam().reason +
                                      "; the one there is from an earlier load\n"),
            std::string::npos)
      << viewer.ErrorOutput();
  EXPECT_EQ(disk.Read("sortie.txt"), oldLog);
  std::vector<std::string> expected = {"sortie.txt", "torlund.arg"};
  if (!GetParam().readOnly) expected.insert(expected.begin(), "filler");
  EXPECT_EQ(disk.Names(), expected);
}

INSTANTIATE_TEST_SUITE_P(Disks, ModelLogTest,
                         ::testing::Values(DiskCase{"Full", false, "No space left on device"},
                                           DiskCase{"ReadOnly", true, "Read-only file system"}),
                         [](const ::testing::TestParamInfo<DiskCase>& c) { return std::string(c.param.name); });

}  // namespace
