// morvic-render's default picture is the real Morvic's first picture of the same
// world: the ruins, where nothing moves, so every frame of the viewer is its first.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/PictureNear.h"
#include "tests/support/x11/XHarness.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

// Pixels that may differ at all: the reference cross (about five pixels) takes the
// texture last bound, which in the viewer's later frames is not its first frame's.
constexpr double AllowedDifferingPixels = 12;

TEST(RenderMatchesViewer, DefaultCameraGivesMorvicsFirstPicture) {
  TempDir game, viewerFolder, renderFolder;
  std::string command = "'" + BinPath("morvic-demo-data") + "' '" + game.Path() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  // The same folder as the viewer has for its current directory: no blank.bmp either.
  const std::string out = renderFolder / "ruins.png";
  Process render(BinPath("morvic-render"), {game.Path() + "/", game.Path() + "/data/ruins.rsw", "-o", out},
                 renderFolder.Path(), EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
  int exitCode = -1;
  ASSERT_TRUE(render.Wait(60000, exitCode));
  ASSERT_EQ(exitCode, 0) << render.ErrorOutput();

  XServer x;
  ASSERT_TRUE(x.Ready());
  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load(out.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(data, nullptr);
  std::vector<uint8_t> picture(data, data + static_cast<size_t>(width) * height * 3);
  stbi_image_free(data);
  ASSERT_EQ(width, x.Width());
  ASSERT_EQ(height, x.Height());

  WriteArgumentFile(viewerFolder, game.Path() + "/", game.Path() + "/data/ruins.rsw");
  Process viewer(x, BinPath("Morvic"), viewerFolder.Path());
  ASSERT_TRUE(x.WaitForTitle("Morvic : Displaying", 60000)) << viewer.Output();
  // Past the notice of the demo's missing model (about 8 s), which morvic-render does not draw;
  // nothing moves without input.
  std::this_thread::sleep_for(std::chrono::milliseconds(9500));
  const double pixels = static_cast<double>(width) * height;
  PictureNear near;
  near.maxShare = AllowedDifferingPixels / pixels;
  near.timeoutMs = 2000;
  const std::vector<uint8_t> shot =
      ExpectPictureNear(x, picture, "render-morvic", near, "the expected picture is morvic-render's").shot;

  const double differing = DifferingShare(picture, shot, 0) * pixels;
  const double differingMuch = DifferingShare(picture, shot, 24) * pixels;
  std::printf("morvic-render against Morvic: %.0f pixels differ at all, %.0f by more than 24\n", differing,
              differingMuch);
  RecordProperty("differingPixels", std::to_string(static_cast<long>(differing)));
}

}  // namespace
