// The water in a real GL context: blended over the basin and nowhere else,
// plain blue where its picture is missing, its picture where one is found under
// the Korean water folder, and every GL state it sets given back.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/camera/Frustum.h"
#include "viewer/map/Ground.h"
#include "viewer/map/GroundFrame.h"
#include "viewer/map/World.h"
#include "viewer/shell/ViewerWindow.h"

namespace {

using Rgb = std::array<uint8_t, 3>;
const Rgb Red = {255, 0, 0};
const Rgb Green = {0, 200, 0};

// Every ground texture a 2 x 2 red picture, without any file; no water pictures.
TextureMaker RedMaker() {
  TextureMaker maker;
  maker.generate = [](int count, uint32_t* names) { glGenTextures(count, names); };
  maker.create = [](const std::string&, const std::string&, uint32_t texture, bool*) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), Red.begin(), Red.end());
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return true;
  };
  return maker;
}

// Camera 100 units above the caller's origin looking straight down, as the ground tests have it.
void LookDown() {
  ResizeViewport(800, 600);
  glLoadIdentity();
  gluLookAt(0, 100, 0, 0, 0, 0, 0, 0, -1);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

// The pixel where a caller-frame point at height 0 lands.
Rgb PixelOver(const std::vector<uint8_t>& picture, double x, double z) {
  GLdouble modelview[16], projection[16], wx, wy, wz;
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  gluProject(x, 0, z, modelview, projection, viewport, &wx, &wy, &wz);
  size_t i = (static_cast<size_t>(600 - 1 - static_cast<int>(wy)) * 800 + static_cast<size_t>(wx)) * 3;
  return {picture[i], picture[i + 1], picture[i + 2]};
}

// What the water makes of a colour beneath it: its own colour at 144 of 255.
Rgb Blended(const std::array<float, 3>& water, const Rgb& under) {
  Rgb out;
  for (int k = 0; k < 3; ++k)
    out[k] = static_cast<uint8_t>(std::lround(255 * water[k] * WaterAlpha + under[k] * (1 - WaterAlpha)));
  return out;
}

void ExpectNear(const Rgb& got, const Rgb& want, int tolerance, const std::string& where) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tolerance) << where << ", channel " << k;
}

const std::array<float, 3> PlainBlue = {PlainWaterColour[0], PlainWaterColour[1], PlainWaterColour[2]};

// 5 x 5 cells raised to -10, the middle one sunk to 10: water at level 0 fills only that basin.
GndFile Basin(uint8_t minor) {
  GndFile file = FlatGnd(5, 5, {"bed.bmp"});
  for (GroundCell& cell : file.cells)
    for (float& h : cell.heights) h = -10;
  file.cells[12] = MakeGroundCell(10, 10, 10, 10, 0);
  file.minor = minor;
  file.water.level = 0;
  file.waterZones = {file.water};
  return file;
}

// The ground with its water, as the frame draws it in ground mode.
std::vector<uint8_t> DrawGround(TestGlContext& gl, Ground& ground, bool water) {
  FrameContext frame = MorvicFrame();
  frame.look.water = water;
  LookDown();
  ground.PrepareDrawing();
  ground.Draw(frame);
  ground.DrawWater(frame);
  return gl.ReadPixels();
}

TEST(WaterDraw, ABasinBelowTheLevelShowsPlainBlueWaterOverItAndNowhereElse) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  Ground ground;
  std::vector<uint8_t> bytes = WriteGnd(Basin(9));
  ground.LoadBytes(bytes.data(), bytes.size(), "game", RedMaker());
  ASSERT_EQ(ground.waterSurface.CellCount(), 1);

  std::vector<uint8_t> plain = DrawGround(gl, ground, false);
  std::vector<uint8_t> watered = DrawGround(gl, ground, true);
  // Cell centres at -20, -10, 0, 10, 20 along both axes: the basin is the middle one.
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      std::string where = "cell " + std::to_string(r) + "," + std::to_string(c);
      double x = c * 10 - 20, z = r * 10 - 20;
      ExpectNear(PixelOver(plain, x, z), Red, 0, where + " without water");
      ExpectNear(PixelOver(watered, x, z), (r == 2 && c == 2) ? Blended(PlainBlue, Red) : Red, 2, where);
    }
  }
}

TEST(WaterDraw, TheSwitchOffDrawsNothingAndTheWaterLeavesTheStateAsItFoundIt) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  Ground ground;
  std::vector<uint8_t> bytes = WriteGnd(Basin(8));
  ground.LoadBytes(bytes.data(), bytes.size(), "game", RedMaker());
  std::vector<uint8_t> off = DrawGround(gl, ground, false);
  LookDown();
  ground.Draw(MorvicFrame());
  EXPECT_EQ(off, gl.ReadPixels()) << "with the switch off the picture is the ground's alone";
  EXPECT_EQ(ground.DrawWater(MorvicFrame()).cellsDrawn, 0);

  FrameContext watered = MorvicFrame();
  watered.look.water = true;
  GLint bound = 0, mode = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(ground.DrawWater(watered).cellsDrawn, 1);
  GLint boundAfter = 0, modeAfter = 0;
  GLboolean depthWrites = GL_FALSE;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundAfter);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &modeAfter);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  GLfloat colourAfter[4];
  glGetFloatv(GL_CURRENT_COLOR, colourAfter);
  EXPECT_EQ(boundAfter, bound);
  EXPECT_EQ(modeAfter, mode);
  EXPECT_TRUE(depthWrites);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(colourAfter[k], colour[k]);
}

// The game folder's water picture of type 0, frame 0, under the folder name as
// extraction leaves it in UTF-8; the world's block lays that water over an older ground.
TEST(WaterDraw, AWorldsWaterShowsItsPictureFoundUnderTheKoreanFolder) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  TempDir game;
  GndFile basin = Basin(7);
  game.Write("data/basin.gnd", WriteGnd(basin));
  std::vector<uint8_t> green;
  for (int i = 0; i < 16 * 16; ++i) green.insert(green.end(), Green.begin(), Green.end());
  game.Write("data/texture/\xEC\x9B\x8C\xED\x84\xB0/water000.jpg", MakeJpeg(16, 16, green));
  RswFile file;
  file.groundName = "basin.gnd";
  file.water.level = 0;
  std::vector<uint8_t> bytes = MakeRsw(file);
  World world;
  TextureMaker maker = RedMaker();
  maker.createJpeg = GlTextureMaker().createJpeg;
  world.LoadBytes(bytes.data(), bytes.size(), game.Path(), nullptr, maker);
  world.PrepareDrawing();
  ASSERT_EQ(world.ground.waterSurface.CellCount(), 1);
  uint32_t texture = 0;
  bool made = false;
  ASSERT_TRUE(world.ground.waterSurface.PictureAt(2, 2, 0, texture, made));
  EXPECT_TRUE(made);

  FrameContext frame = MorvicFrame(0);
  frame.look.water = true;
  LookDown();
  world.Draw(frame);
  std::vector<uint8_t> picture = gl.ReadPixels();
  const std::array<float, 3> greenWater = {0, 200 / 255.0f, 0};
  ExpectNear(PixelOver(picture, 0, 0), Blended(greenWater, Red), 6, "the basin");
  ExpectNear(PixelOver(picture, 10, 0), Red, 0, "beside it");

  // A frame whose picture is missing is plain blue.
  frame.seconds = 1.5 * DefaultWaterTextureCycle / WaterTicksPerSecond;
  LookDown();
  world.Draw(frame);
  ExpectNear(PixelOver(gl.ReadPixels(), 0, 0), Blended(PlainBlue, Red), 2, "frame 1");
}

}  // namespace

namespace {

// The cells a cell-by-cell test of the view volume passes, in the water's own frame.
int CellsInView(int32_t width, int32_t height, float level, float halfEdge) {
  BeginGroundFrame(width, height);
  Frustum frustum;
  frustum.Extract();
  glPopMatrix();
  int inView = 0;
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c)
      inView += frustum.CubeVisible((static_cast<float>(c) + 0.5f) * 10.0f, (static_cast<float>(r) + 0.5f) * 10.0f,
                                    level, halfEdge);
  return inView;
}

}  // namespace

// Blocks of cells settle most of the view volume tests at once: from random cameras
// over a flooded ground, exactly the cells the one-by-one test passes are drawn.
TEST(WaterDraw, BlocksDrawExactlyTheCellsInView) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  GndFile file = FlatGnd(61, 43, {"bed.bmp"});
  for (GroundCell& cell : file.cells)
    for (float& h : cell.heights) h = 10;
  file.minor = 9;
  file.water.level = 0;
  file.water.waveHeight = 2;
  file.waterZones = {file.water};
  std::vector<uint8_t> bytes = WriteGnd(file);
  Ground ground;
  ground.LoadBytes(bytes.data(), bytes.size(), "game", RedMaker());
  ASSERT_EQ(ground.waterSurface.CellCount(), 61 * 43);
  FrameContext frame = MorvicFrame(0.5);
  frame.look.water = true;

  uint32_t seed = 12345;
  auto next = [&seed](float low, float high) {
    seed = seed * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  int partly = 0;
  for (int camera = 0; camera < 60; ++camera) {
    ResizeViewport(800, 600);
    glLoadIdentity();
    gluLookAt(next(-400, 400), next(5, 300), next(-300, 300), next(-300, 300), 0, next(-250, 250), 0, 1, 0);
    const int expected = CellsInView(61, 43, 0, 10.0f + 2.0f);
    const WaterDrawStats stats = ground.DrawWater(frame);
    EXPECT_EQ(stats.cellsDrawn, expected) << "camera " << camera;
    EXPECT_EQ(stats.cellsTested, 61 * 43);
    partly += expected > 0 && expected < 61 * 43;
  }
  EXPECT_GE(partly, 20) << "the cameras should mostly see part of the water";
}
