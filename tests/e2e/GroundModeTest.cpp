// Ground mode as a user sees it: torlund.arg names a ground file and the viewer
// shows it textured, under the starting camera, in fog. The expected picture is
// worked out here by casting a ray through every pixel.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/ArgumentFileWriter.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/PictureNear.h"
#include "tests/support/x11/XHarness.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

constexpr int Width = 800, Height = 600;
// 400 x 1000 units: wide enough to fill the picture's sides, long enough to reach into the fog.
constexpr int Columns = 40, Rows = 100;
const Rgb Grass = {40, 160, 60};
const Rgb Soil = {150, 100, 40};

std::vector<uint8_t> PlainPicture(const Rgb& colour) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 8 * 8; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
  return pixels;
}

// A checkerboard of two textures: the cell in row r and column c shows texture (r + c) % 2.
GndFile Checkerboard() {
  GndFile file;
  file.width = Columns;
  file.height = Rows;
  file.textures = {"field\\grass.bmp", "field\\soil.bmp"};
  file.surfaces = {WholeTextureSurface(0), WholeTextureSurface(1)};
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Columns; ++c) file.cells.push_back(MakeGroundCell(0, 0, 0, 0, (r + c) % 2));
  return file;
}

// What the first frames show. The camera stands at (0, 0, 1) looking along -z with
// a 40-degree vertical field of view; the frame lowers the scene by 50 and mirrors
// z, so the flat ground lies 50 below the eye with caller z = distance - 1. White
// fog of density 0.002 (exponential squared) over the eye-space depth.
std::vector<uint8_t> ExpectedPicture() {
  std::vector<uint8_t> picture(static_cast<size_t>(Width) * Height * 3, 255);
  const double tanHalf = std::tan(20.0 * M_PI / 180.0);
  for (int row = 0; row < Height; ++row) {
    double dy = (1.0 - (row + 0.5) / (Height / 2.0)) * tanHalf;
    if (dy >= 0) continue;  // at or above the horizon: sky
    double depth = -50.0 / dy;
    double z = depth - 1.0;
    if (z >= Rows * 5.0) continue;  // beyond the far edge
    int r = static_cast<int>(std::floor((z + Rows * 5.0) / 10.0));
    double fog = std::exp(-std::pow(0.002 * depth, 2));
    for (int column = 0; column < Width; ++column) {
      double dx = ((column + 0.5) / (Width / 2.0) - 1.0) * tanHalf * Width / Height;
      double x = depth * dx;
      if (std::fabs(x) >= Columns * 5.0) continue;
      int c = static_cast<int>(std::floor((x + Columns * 5.0) / 10.0));
      const Rgb& texture = (r + c) % 2 == 0 ? Grass : Soil;
      uint8_t* out = &picture[(static_cast<size_t>(row) * Width + column) * 3];
      for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(std::lround(fog * texture[i] + (1 - fog) * 255));
    }
  }
  return picture;
}

class GroundModeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GroundModeTest, ShowsTheNamedGroundTexturedInFog) {
  TempDir game;
  game.Write("data/checker.gnd", WriteGnd(Checkerboard()));
  game.Write("data/texture/field/grass.bmp", MakeBmp24(8, 8, PlainPicture(Grass)));
  game.Write("data/texture/field/soil.bmp", MakeBmp24(8, 8, PlainPicture(Soil)));
  WriteArgumentFile(game, game.Path() + "/", game.Path() + "/data/checker.gnd");

  XServer x;
  ASSERT_TRUE(x.Ready());
  Process viewer(x, BinPath(GetParam()), game.Path());
  ASSERT_NE(x.FindWindow("MORVIC", 20000), 0u) << viewer.Output();

  // Frames come as fast as they can; wait until one matches or time runs out.
  // Pixels on cell edges and the reference cross may differ.
  PictureNear near;
  near.tolerance = 6;
  near.maxShare = 0.01;
  const std::vector<uint8_t> shot =
      ExpectPictureNear(x, ExpectedPicture(), "ground-mode", near, viewer.Output()).shot;

  // Both textures are on the screen, not just one colour or the fallback.
  auto has = [&](const Rgb& colour, int row) {
    for (int column = 0; column < Width; ++column) {
      const uint8_t* p = &shot[(static_cast<size_t>(row) * Width + column) * 3];
      if (std::abs(p[0] - colour[0]) + std::abs(p[1] - colour[1]) + std::abs(p[2] - colour[2]) < 60) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(Grass, Height - 1));
  EXPECT_TRUE(has(Soil, Height - 1));
  EXPECT_TRUE(viewer.Running());
}

INSTANTIATE_TEST_SUITE_P(Programs, GroundModeTest, ::testing::Values("Morvic", "MorvicX"));

}  // namespace
