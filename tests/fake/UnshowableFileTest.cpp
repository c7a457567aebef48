// A file torlund.arg names that can't be shown: one message box naming the file
// and the reason, exit code 0, and never an empty scene reported as displayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerState.h"

namespace {

std::vector<uint8_t> RandomBytes(size_t count) {
  std::mt19937 random(1000);
  std::vector<uint8_t> bytes(count);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

std::vector<uint8_t> WithVersion(std::vector<uint8_t> bytes, uint8_t major, uint8_t minor) {
  bytes[4] = major;
  bytes[5] = minor;
  return bytes;
}

// The world of the demo's shape: a ground and a placed model, all of them readable.
void WriteGoodWorld(const TempDir& game) {
  game.Write("data/field.gnd", WriteGnd(FlatGnd(2, 2, {})));
  RsmFile house;
  RsmFileNode node;
  node.name = "house";
  AddBox(node, {0, 0, 0}, {1, 1, 1});
  house.nodes = {node};
  game.Write("data/model/house.rsm", MakeRsm(house));
  RswFile world;
  world.groundName = "field.gnd";
  world.objects = {RswObject{"house.rsm"}};
  game.Write("data/prontera.rsw", MakeRsw(world));
}

class UnshowableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
  }

  // Runs the viewer on the file (below the game folder); Escape on the first idle pass.
  int Run(const std::string& file) {
    WriteArgumentFile(work, game.Path() + "/", game.Path() + "/" + file);
    Fake().onIdle = [](int) { FakeKey(Vk::Escape); };
    ScopedCurrentDirectory current(work.Path());
    return RunViewer();
  }

  bool SawTitle(const std::string& title) const {
    return std::find(Fake().titles.begin(), Fake().titles.end(), title) != Fake().titles.end();
  }

  TempDir game, work;
};

struct FileCase {
  const char* name;
  const char* file;  // below the game folder
  std::vector<uint8_t> bytes;  // none: the file is not there
  const char* text;  // the box's text; '@' stands for the game folder
};

class UnshowableFileCaseTest : public UnshowableFileTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(UnshowableFileCaseTest, OneBoxNamingTheFileThenExitCodeZero) {
  const FileCase& c = GetParam();
  if (!c.bytes.empty()) game.Write(c.file, c.bytes);
  EXPECT_EQ(Run(c.file), 0);

  ASSERT_EQ(Fake().messageBoxes.size(), 1u);
  std::string text = c.text;
  size_t folder = text.find('@');
  if (folder != std::string::npos) text.replace(folder, 1, game.Path());
  EXPECT_EQ(Fake().messageBoxes[0].text, text);
  EXPECT_EQ(Fake().messageBoxes[0].caption, "Error");
  EXPECT_EQ(Fake().messageBoxes[0].buttons, MessageBoxButtons::Ok);
  EXPECT_EQ(Fake().messageBoxes[0].icon, MessageBoxIcon::None);
  // The window is gone before the box, and nothing was drawn or reported as displayed.
  EXPECT_FALSE(Fake().windowOpen);
  EXPECT_EQ(Fake().swaps, 0);
  EXPECT_FALSE(SawTitle("Morvic : Displaying"));
  EXPECT_FALSE(SawTitle("Morvic : Loading Ground"));
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

RswFile WorldNamingAGround() {
  RswFile world;
  world.groundName = "field.gnd";
  return world;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnshowableFileCaseTest,
    ::testing::Values(
        FileCase{"MissingWorld", "data/prontera.rsw", {}, "Can't open @/data/prontera.rsw: No such file or directory"},
        FileCase{"WorldOfAnUnknownVersion", "data/prontera.rsw", WithVersion(MakeRsw(WorldNamingAGround()), 2, 9),
                 "prontera.rsw is a world file of version 2.9, which this viewer cannot read (it reads versions 1.9, "
                 "2.0, 2.1, 2.2, 2.3, 2.4, 2.5, 2.6 and 2.7)"},
        FileCase{"GroundWhereAWorldShouldBe", "data/prontera.rsw", WriteGnd(FlatGnd(1, 1, {})),
                 "prontera.rsw is not a world file: it does not begin with GRSW"},
        FileCase{"MissingGround", "data/field.gnd", {}, "Can't open @/data/field.gnd: No such file or directory"},
        FileCase{"GroundOfAnOlderVersion", "data/field.gnd", WithVersion(WriteGnd(FlatGnd(1, 1, {})), 1, 6),
                 "field.gnd is a ground file of version 1.6, which this viewer cannot read (it reads versions 1.7, "
                 "1.8 and 1.9)"},
        FileCase{"MissingModel", "data/model/x.rsm", {}, "Can't open @/data/model/x.rsm: No such file or directory"},
        // 1000 random bytes once gave 24 texture boxes and a scene of garbage.
        FileCase{"GarbageModel", "data/model/x.rsm", RandomBytes(1000),
                 "x.rsm is not a model file: it does not begin with GRSM"},
        FileCase{"NewerModel", "data/model/x.rsm2", WithVersion(MakeRsm(RsmFile()), 2, 4),
                 "x.rsm2 is a model file of version 2.4, which this viewer cannot read (it reads versions 1.4, 1.5, "
                 "2.2 and 2.3)"},
        // Read, but nothing in them to draw: a blank window would say nothing.
        FileCase{"GroundOfNoCells", "data/field.gnd", WriteGnd(GndFile()),
                 "field.gnd has no ground cells to draw: it is 0 x 0 cells"},
        FileCase{"GroundCutBeforeItsCells", "data/field.gnd", Cut(WriteGnd(FlatGnd(8, 8, {"a.bmp"})), 200),
                 "field.gnd has no ground cells to draw: the file ends before its cells"},
        FileCase{"ModelOfNoFaces", "data/model/x.rsm", MakeRsm(RsmFile()), "x.rsm has no faces to draw"},
        FileCase{"ModelCutInItsHeader", "data/model/x.rsm", Cut(MakeRsm(RsmFile()), 20),
                 "x.rsm has no faces to draw: the file ends before its first node"}),
    [](const ::testing::TestParamInfo<FileCase>& testCase) { return testCase.param.name; });

TEST_F(UnshowableFileTest, AWorldThatBecameUnreadableBeforeF1EndsTheSameWay) {
  WriteGoodWorld(game);
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/prontera.rsw");
  std::vector<uint8_t> newer = WithVersion(MakeRsw(WorldNamingAGround()), 2, 9);
  Fake().onIdle = [&](int pass) {
    if (pass == 0) {
      game.Write("data/prontera.rsw", newer);
      FakeKey(Vk::F1);
    }
    if (pass > 5) FakeKey(Vk::Escape);  // F1 did not end the viewer
  };
  ScopedCurrentDirectory current(work.Path());
  EXPECT_EQ(RunViewer(), 0);
  EXPECT_EQ(Fake().windows.size(), 2u);
  ASSERT_EQ(Fake().messageBoxes.size(), 1u);
  EXPECT_EQ(Fake().messageBoxes[0].text,
            "prontera.rsw is a world file of version 2.9, which this viewer cannot read (it reads versions 1.9, 2.0, "
            "2.1, 2.2, 2.3, 2.4, 2.5, 2.6 and 2.7)");
  EXPECT_FALSE(Fake().windowOpen);
  // Displayed once, from the first reading only.
  EXPECT_EQ(std::count(Fake().titles.begin(), Fake().titles.end(), "Morvic : Displaying"), 1);
}

// A world whose ground can't be shown: one box naming the world, the ground and
// why; the models are shown after it, and without any the viewer ends at once.
TEST_F(UnshowableFileTest, AWorldWithoutItsGroundSaysSoThenShowsItsModels) {
  WriteGoodWorld(game);
  std::remove((game / "data/field.gnd").c_str());
  EXPECT_EQ(Run("data/prontera.rsw"), 0);
  ASSERT_EQ(Fake().messageBoxes.size(), 1u);
  EXPECT_EQ(Fake().messageBoxes[0].text,
            "prontera.rsw: the ground is not shown. Can't open field.gnd: No such file or directory");
  EXPECT_GT(Fake().swaps, 0);
}

TEST_F(UnshowableFileTest, AWorldWithNothingToDrawEndsAfterItsBox) {
  RswFile world = WorldNamingAGround();
  world.objects = {RswObject{"gone.rsm"}};
  game.Write("data/prontera.rsw", MakeRsw(world));
  game.Write("data/field.gnd", Cut(WriteGnd(FlatGnd(8, 8, {})), 60));
  EXPECT_EQ(Run("data/prontera.rsw"), 0);
  ASSERT_EQ(Fake().messageBoxes.size(), 1u);
  EXPECT_EQ(Fake().messageBoxes[0].text,
            "prontera.rsw: the ground is not shown. field.gnd has no ground cells to draw: the file ends before its "
            "cells. Nothing else of the world can be drawn.");
  EXPECT_EQ(Fake().swaps, 0);
  EXPECT_FALSE(Fake().windowOpen);
}

TEST_F(UnshowableFileTest, AReadableWorldIsShownWithoutABox) {
  WriteGoodWorld(game);
  EXPECT_EQ(Run("data/prontera.rsw"), 0);
  EXPECT_TRUE(Fake().messageBoxes.empty());
  EXPECT_TRUE(SawTitle("Morvic : Displaying"));
  EXPECT_GT(Fake().swaps, 0);
  EXPECT_EQ(work.Read("sortie.txt"), "1 1 house.rsm\n");
}

}  // namespace
