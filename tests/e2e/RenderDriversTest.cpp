// morvic-render under whatever video driver the environment names: one that makes
// OpenGL contexts draws, one that can't gives way to the offscreen driver, and
// every one draws the same picture. One case draws on a real X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/x11/RenderRun.h"
#include "tests/support/x11/XHarness.h"

namespace {

struct Png {
  int width = 0;
  std::vector<uint8_t> rgb;
};

// The tool's 800 x 600 pictures.
Png LoadPng(const std::string& path) {
  Png png;
  png.rgb = XServer::LoadPng(path, 800, 600);
  if (!png.rgb.empty()) png.width = 800;
  return png;
}

class RenderDriversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command = "'" + BinPath("morvic-demo-data") + "' '" + game.Path() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  TempDir game, work;
};

}  // namespace

// A video driver named in the environment draws when it makes OpenGL contexts;
// one that can't (no display, no compositor, no OpenGL) gives way to the
// offscreen driver, silently unless --verbose asks which one drew.
TEST_F(RenderDriversTest, DrawsWhateverVideoDriverTheEnvironmentNames) {
  // The world whose every model is there: the tool says nothing else on standard error.
  ASSERT_EQ(RunRender({game.Path(), "data/highlands.rsw", "-o", work / "plain.png"}, work.Path()).exitCode, 0);
  const Png plain = LoadPng(work / "plain.png");
  ASSERT_EQ(plain.width, 800);

  TempDir runtime;  // a Wayland runtime folder where no compositor listens
  XServer x;
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    const char* said;  // by --verbose
  };
  const Case cases[] = {
      {"none named", {}, "drawing with SDL's offscreen driver"},
      {"offscreen", {"SDL_VIDEODRIVER=offscreen"}, "drawing with SDL's offscreen driver"},
      {"x11 without DISPLAY", {"SDL_VIDEODRIVER=x11"}, "SDL_VIDEODRIVER=x11: "},
      {"dummy, which has no OpenGL", {"SDL_VIDEODRIVER=dummy"}, "SDL_VIDEODRIVER=dummy: "},
      {"wayland without a compositor", {"SDL_VIDEODRIVER=wayland", "XDG_RUNTIME_DIR=" + runtime.Path()},
       "SDL_VIDEODRIVER=wayland: "},
      {"wayland without a runtime folder", {"SDL_VIDEODRIVER=wayland", "XDG_RUNTIME_DIR="}, "SDL_VIDEODRIVER=wayland: "},
      {"x11 on a server", {"SDL_VIDEODRIVER=x11", "DISPLAY=" + x.DisplayName()}, "drawing with SDL's x11 driver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "x11 on a server" && !x.Ready()) ADD_FAILURE() << "no Xvfb";
    for (bool verbose : {false, true}) {
      std::remove((work / "highlands.png").c_str());
      std::vector<std::string> arguments = {game.Path(), "data/highlands.rsw", "-o", work / "highlands.png"};
      if (verbose) arguments.push_back("--verbose");
      RenderRun run = RunRender(arguments, work.Path(), c.environment);
      ASSERT_EQ(run.exitCode, 0) << run.errors;
      if (verbose) {
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_EQ(run.errors.rfind(std::string("morvic-render: ") + c.said, 0), 0u) << run.errors;
        if (run.errors.find("SDL_VIDEODRIVER=") != std::string::npos) {
          EXPECT_NE(run.errors.find("; drawing with SDL's offscreen driver\n"), std::string::npos) << run.errors;
        }
      } else {
        EXPECT_EQ(run.errors, "");
      }
      // Every driver draws the same picture.
      const Png png = LoadPng(work / "highlands.png");
      EXPECT_EQ(png.width, plain.width);
      EXPECT_TRUE(png.rgb == plain.rgb);
    }
  }
}
