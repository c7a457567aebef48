// Model mode as a user sees it: torlund.arg names a model file and the viewer
// shows it 101 units ahead of the starting camera, standing on the line of
// sight. The expected picture is worked out here by casting a ray through every
// pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/ArgumentFileWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/PictureNear.h"
#include "tests/support/x11/XHarness.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

constexpr int Width = 800, Height = 600;
const Rgb Brick = {200, 60, 40};
constexpr double Side = 20;

std::vector<uint8_t> PlainPicture(const Rgb& colour) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 8 * 8; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
  return pixels;
}

// A cube of side 20, placed off the origin in the file: the drawing centres it
// on its box, so where it stands in the file doesn't matter.
RsmFile Cube() {
  RsmFile file;
  file.mainName = "cube";
  file.textures = {"wall\\brick.bmp"};
  RsmFileNode node;
  node.name = "cube";
  node.textureIndices = {0};
  node.position = {500, 500, 500};  // not applied to a model's only node
  AddBox(node, {30, 40, 50}, {30 + Side, 40 + Side, 50 + Side});
  file.nodes = {node};
  return file;
}

// The camera stands at (0, 0, 1) looking along -z with a 40-degree vertical
// field of view; the frame moves the model 100 away and mirrors z, the model's
// placement mirrors y. So the cube's box centre is 101 ahead on the line of
// sight in x and z, and the cube rises from the eye's height to 20 above it:
// its near side, 91 away, hides the rest. White fog, density 0.002, exponential
// squared, over the eye-space depth.
std::vector<uint8_t> ExpectedPicture() {
  std::vector<uint8_t> picture(static_cast<size_t>(Width) * Height * 3, 255);
  const double tanHalf = std::tan(20.0 * M_PI / 180.0);
  const double depth = 101 - Side / 2;
  const double fog = std::exp(-std::pow(0.002 * depth, 2));
  for (int row = 0; row < Height; ++row) {
    double dy = (1.0 - (row + 0.5) / (Height / 2.0)) * tanHalf;
    if (dy <= 0 || dy * depth >= Side) continue;
    for (int column = 0; column < Width; ++column) {
      double dx = ((column + 0.5) / (Width / 2.0) - 1.0) * tanHalf * Width / Height;
      if (std::fabs(dx * depth) >= Side / 2) continue;
      uint8_t* out = &picture[(static_cast<size_t>(row) * Width + column) * 3];
      for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(std::lround(fog * Brick[i] + (1 - fog) * 255));
    }
  }
  return picture;
}

class ModelModeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ModelModeTest, ShowsTheModel101UnitsAheadOfTheStartingCamera) {
  TempDir game;
  game.Write("data/model/cube.rsm", MakeRsm(Cube()));
  game.Write("data/texture/wall/brick.bmp", MakeBmp24(8, 8, PlainPicture(Brick)));
  // Model mode opens the file line as it stands, with backslashes as the launcher writes it.
  WriteArgumentFile(game, game.Path() + "\\", game.Path() + "\\data\\model\\cube.rsm");

  XServer x;
  ASSERT_TRUE(x.Ready());
  Process viewer(x, BinPath(GetParam()), game.Path());
  ASSERT_NE(x.FindWindow("MORVIC", 20000), 0u) << viewer.Output();

  // Frames come as fast as they can; wait until one matches or time runs out.
  // Pixels on the cube's edges and the reference cross may differ.
  PictureNear near;
  near.tolerance = 6;
  near.maxShare = 0.005;
  const std::vector<uint8_t> shot = ExpectPictureNear(x, ExpectedPicture(), "model-mode", near, viewer.Output()).shot;

  // The cube's middle shows the texture, not white: it was found and drawn.
  const uint8_t* middle = &shot[(static_cast<size_t>(Height / 2 - 60) * Width + Width / 2) * 3];
  EXPECT_LT(middle[1], 120);
  EXPECT_TRUE(viewer.Running());
}

INSTANTIATE_TEST_SUITE_P(Programs, ModelModeTest, ::testing::Values("Morvic", "MorvicX"));

}  // namespace
