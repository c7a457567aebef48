// Every program's --help and -h, as a user types them in any folder and with no
// display: the usage on standard output, exit code 0, and nothing written there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

namespace fs = std::filesystem;

struct HelpCase {
  const char* program;
  const char* usage;  // how its usage begins
};

TEST(Help, EveryProgramPrintsItsUsageAndWritesNothing) {
  const HelpCase cases[] = {
      {"Morvic", "Usage: Morvic [--game-look]\n"},
      {"MorvicX", "Usage: MorvicX [--game-look]\n"},
      {"MorvicGUI", "Usage: MorvicGUI [FOLDER]\n"},
      {"morvic-inspect", "usage: morvic-inspect "},
      {"morvic-demo-data", "usage: morvic-demo-data FOLDER\n"},
      {"morvic-render", "usage: morvic-render GAMEFOLDER "},
  };
  for (const HelpCase& c : cases) {
    // The Qt launcher is left out of builds without Qt.
    if (std::string(c.program) == "MorvicGUI" && !fs::exists(BinPath(c.program))) continue;
    for (const char* option : {"--help", "-h"}) {
      SCOPED_TRACE(std::string(c.program) + " " + option);
      TempDir work;
      Process program(BinPath(c.program), {option}, work.Path(),
                      EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "QT_QPA_PLATFORM"}));
      int exitCode = -1;
      ASSERT_TRUE(program.Wait(20000, exitCode)) << "still running";
      EXPECT_EQ(exitCode, 0);
      EXPECT_EQ(program.ErrorOutput(), "");
      EXPECT_EQ(program.Output().rfind(c.usage, 0), 0u) << program.Output();
      std::vector<std::string> written;
      for (const auto& entry : fs::recursive_directory_iterator(work.Path())) written.push_back(entry.path().string());
      EXPECT_TRUE(written.empty()) << written.front();
    }
  }
}

}  // namespace
