// Scenes that can't be shown whole, in the real viewer: a file read to nothing
// that can be drawn gives one box and the end; a world with files missing is
// shown with a notice over its first seconds and the list on standard error; a
// file the system refuses says the system's reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/HouseField.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(std::min(bytes.size(), size));
  return bytes;
}

// Answers every box that comes until the viewer ends; how many there were, or -1 when it did not end.
int BoxesUntilTheEnd(const XServer& x, Process& viewer, int& exitCode) {
  int boxes = 0;
  Window last = 0;
  for (int waited = 0; waited < 40000; waited += 50) {
    if (viewer.Wait(50, exitCode)) return boxes;
    Window box = x.FindWindow("Error", 0);
    if (box && box != last) {
      ++boxes;
      last = box;
      x.Focus(box);
      x.TapKey("Return");
    }
  }
  return -1;
}

struct BlankCase {
  const char* name;
  const char* file;  // below the game folder, as torlund.arg names it
  const char* said;  // what standard error has of the box
};

class NothingToDraw : public ::testing::TestWithParam<BlankCase> {};

// Each of these once opened an all-white window without a word.
TEST_P(NothingToDraw, OneBoxNamingTheFileAndWhyThenTheEnd) {
  const BlankCase& c = GetParam();
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  RswFile world;
  world.groundName = "gone.gnd";
  game.Write("data/lonely.rsw", MakeRsw(world));  // its ground is not there
  // A real ground's texture table and lightmaps fill its first kilobytes: cut there, it has no cells.
  std::vector<std::string> textures;
  for (int i = 0; i < 80; ++i) textures.push_back("ground" + std::to_string(i) + ".bmp");
  game.Write("data/field.gnd", Cut(WriteGnd(FlatGnd(40, 40, textures)), 5000));
  game.Write("data/model/house.rsm", Cut(HouseModel({"wall.bmp"}), 300));
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/" + c.file);
  Process viewer(x, BinPath("Morvic"), work.Path());
  int exitCode = -1;
  EXPECT_EQ(BoxesUntilTheEnd(x, viewer, exitCode), 1) << viewer.Output();
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(viewer.Output().find(c.said), std::string::npos) << viewer.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Files, NothingToDraw,
    ::testing::Values(
        BlankCase{"WorldWhoseGroundIsMissing", "data/lonely.rsw",
                  "lonely.rsw: the ground is not shown. Can't open gone.gnd: No such file or directory"},
        BlankCase{"GroundCutAfter5000Bytes", "data/field.gnd",
                  "field.gnd has no ground cells to draw: the file ends before its cells"},
        BlankCase{"ModelCutAfter300Bytes", "data/model/house.rsm", "house.rsm has no faces to draw"}),
    [](const ::testing::TestParamInfo<BlankCase>& testCase) { return testCase.param.name; });

TEST(SceneNotice, AWorldWithFilesMissingIsShownWithANoticeAndTheListOnStandardError) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  const std::string korean = "\xC7\xC1\xB7\xD0\xC5\xD7\xB6\xF3\\tower.rsm";  // 프론테라\tower.rsm in CP949
  RswFile world;
  world.groundName = "field.gnd";
  for (const std::string& name : {std::string("house.rsm"), korean, std::string("shed.rsm")}) {
    RswObject object;
    object.modelName = name;
    object.position[2] = 100;
    world.objects.push_back(object);
  }
  std::vector<uint8_t> green;
  for (int i = 0; i < 64; ++i) green.insert(green.end(), {60, 150, 60});
  game.Write("data/alberta.rsw", MakeRsw(world));
  game.Write("data/field.gnd", WriteGnd(FlatGnd(40, 40, {"grass.bmp"})));
  game.Write("data/texture/grass.bmp", MakeBmp24(8, 8, green));
  game.Write("data/model/house.rsm", HouseModel({"roof.bmp"}));  // its texture is missing
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/alberta.rsw");
  Process viewer(x, BinPath("Morvic"), work.Path());
  ASSERT_TRUE(x.WaitForTitle("Morvic : Displaying", 30000)) << viewer.Output();
  Sleep(800);
  const std::vector<uint8_t> early = x.Screenshot();
  EXPECT_EQ(x.FindWindow("Error", 0), 0u) << "missing files give no box";

  // The notice is gone after its seconds; nothing else moves.
  std::vector<uint8_t> late;
  for (int waited = 0; waited < 20000; waited += 500) {
    Sleep(500);
    late = x.Screenshot();
    if (DifferingShare(CropPicture(early, x.Width(), 0, 0, 600, 30), CropPicture(late, x.Width(), 0, 0, 600, 30),
                       16) > 0.1)
      break;
  }
  EXPECT_GT(DifferingShare(CropPicture(early, x.Width(), 0, 0, 600, 30), CropPicture(late, x.Width(), 0, 0, 600, 30),
                           16),
            0.1)
      << "the notice's area shows the notice first";
  EXPECT_LT(DifferingShare(CropPicture(early, x.Width(), 0, 100, 800, 500),
                           CropPicture(late, x.Width(), 0, 100, 800, 500), 0),
            0.001)
      << "the rest of the picture is the scene's own";

  const std::string said = viewer.Output();
  EXPECT_NE(said.find("alberta.rsw: 2 of 3 models and 1 of 2 textures not found"), std::string::npos) << said;
  EXPECT_NE(said.find("model 프론테라\\tower.rsm: not found"), std::string::npos) << said;
  EXPECT_NE(said.find("model shed.rsm: not found"), std::string::npos) << said;
  EXPECT_NE(said.find("texture roof.bmp: not found"), std::string::npos) << said;

  x.Focus(x.FindWindow("Morvic : Displaying", 0));
  x.KeyDown("Escape");
  int exitCode = -1;
  EXPECT_TRUE(viewer.Wait(20000, exitCode));
  x.KeyUp("Escape");
}

// Root reads every file whatever its mode; without the capabilities that let it,
// it meets a mode of 000 as anyone does. setpriv (util-linux) drops them.
std::vector<std::string> AsAUserWouldBe(const std::string& program) {
  if (geteuid() != 0) return {program};
  return {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search", "--", program};
}

TEST(SystemReasons, AFileThatCantBeOpenedSaysWhyInTheViewerAndTheTools) {
  TempDir game, work;
  RswFile world;
  world.groundName = "field.gnd";
  game.Write("data/secret.rsw", MakeRsw(world));
  ASSERT_EQ(chmod((game / "data/secret.rsw").c_str(), 0), 0);
  // A folder where the ground should be: a reason of the system's too, whoever runs it.
  ASSERT_EQ(mkdir((game / "data/folder.gnd").c_str(), 0755), 0);

  XServer x;
  ASSERT_TRUE(x.Ready());
  struct Case {
    std::string file;
    std::string reason;
  };
  for (const Case& c : {Case{"data/secret.rsw", "Permission denied"}, Case{"data/folder.gnd", "Is a directory"}}) {
    SCOPED_TRACE(c.file);
    WriteArgumentFile(work, game.Path() + "/", game.Path() + "/" + c.file);
    std::vector<std::string> command = AsAUserWouldBe(BinPath("Morvic"));
    Process viewer(x, command[0], work.Path(), {}, std::vector<std::string>(command.begin() + 1, command.end()));
    int exitCode = -1;
    EXPECT_EQ(BoxesUntilTheEnd(x, viewer, exitCode), 1) << viewer.Output();
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(viewer.Output().find("Can't open " + game.Path() + "/" + c.file + ": " + c.reason), std::string::npos)
        << viewer.Output();

    for (const char* tool : {"morvic-inspect", "morvic-render"}) {
      std::vector<std::string> run = AsAUserWouldBe(BinPath(tool));
      std::vector<std::string> arguments(run.begin() + 1, run.end());
      if (std::string(tool) == "morvic-render")
        arguments.insert(arguments.end(), {game.Path() + "/", game.Path() + "/" + c.file, "-o", work / "x.png"});
      else
        arguments.push_back(game.Path() + "/" + c.file);
      Process process(run[0], arguments, work.Path(), EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY"}));
      int code = -1;
      ASSERT_TRUE(process.Wait(60000, code));
      const std::string said = process.Output() + process.ErrorOutput();
      EXPECT_NE(said.find(c.reason), std::string::npos) << tool << ": " << said;
    }
  }
}

}  // namespace
