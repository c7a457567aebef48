// The viewer started where no window can be seen: one line on standard error and
// a non-zero exit, before any file of the scene is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <tuple>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

struct DisplayCase {
  const char* name;
  std::vector<std::string> environment;  // added to the test's own, less every display variable
};

using NoDisplayCase = std::tuple<const char*, DisplayCase>;

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, ExitsAtOnceWithOneLineAndReadsNoScene) {
  const std::string program = std::get<0>(GetParam());
  const DisplayCase& c = std::get<1>(GetParam());
  TempDir game, work;
  game.Write("data/field.gnd", WriteGnd(FlatGnd(4, 4, {"grass.bmp"})));
  RswFile world;
  world.groundName = "field.gnd";
  RswObject object;
  object.modelName = "house.rsm";
  world.objects.push_back(object);
  game.Write("data/field.rsw", MakeRsw(world));
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/field.rsw");

  std::vector<std::string> environment = EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  environment.insert(environment.end(), c.environment.begin(), c.environment.end());
  const auto start = std::chrono::steady_clock::now();
  Process viewer(BinPath(program), {}, work.Path(), environment);
  int exitCode = 0;
  ASSERT_TRUE(viewer.Wait(5000, exitCode)) << "still running without a display";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_NE(exitCode, 0);
  EXPECT_LT(exitCode, 128) << "ended by a signal";

  const std::string said = viewer.ErrorOutput();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.back(), '\n');
  EXPECT_NE(said.find("display"), std::string::npos) << said;
  // The world reader writes its log as it reads; nothing was read.
  EXPECT_FALSE(std::filesystem::exists(work / "sortie.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NoDisplay,
    ::testing::Combine(::testing::Values("Morvic", "MorvicX"),
                       ::testing::Values(DisplayCase{"Unset", {}},
                                         // A display number no server listens on.
                                         DisplayCase{"NoServer", {"DISPLAY=:4077"}},
                                         DisplayCase{"X11AskedForAndNoServer", {"SDL_VIDEODRIVER=x11"}})),
    [](const ::testing::TestParamInfo<NoDisplayCase>& testCase) {
      return std::string(std::get<0>(testCase.param)) + "_" + std::get<1>(testCase.param).name;
    });

}  // namespace
