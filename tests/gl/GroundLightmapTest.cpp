// The ground's lightmaps in a real GL context: shadow and coloured light of each
// surface's slice over its texture and colour, only the slice's inner texels on the
// surface, slices shared, slice numbers outside the table, and the real alberta
// ground against its plain drawing.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gamedata/formats/LightmapSlice.h"
#include "gamedata/writers/GndWriter.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/map/Ground.h"
#include "viewer/shell/ViewerWindow.h"

namespace {

using Rgb = std::array<int, 3>;
using Slice = std::array<uint8_t, 256>;

// Every texture a 2 x 2 picture of one colour: white, or a colour of its own from its name.
TextureMaker PlainMaker(bool white) {
  TextureMaker maker;
  maker.generate = [](int count, uint32_t* names) { glGenTextures(count, names); };
  maker.create = [white](const std::string&, const std::string& name, uint32_t texture, bool*) {
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    // Mid colours: a shadow or an added light always changes them.
    uint8_t rgb[3] = {255, 255, 255};
    if (!white)
      for (int i = 0; i < 3; ++i) rgb[i] = static_cast<uint8_t>(60 + (hash >> (8 * i)) % 120);
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), rgb, rgb + 3);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // As texture creation leaves it.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    return true;
  };
  return maker;
}

Slice FilledSlice(uint8_t shadow, uint8_t red, uint8_t green, uint8_t blue) {
  Slice slice{};
  for (int y = 0; y < LightmapSlice::Texels; ++y) {
    for (int x = 0; x < LightmapSlice::Texels; ++x) {
      slice[LightmapSlice::ShadowAt(x, y)] = shadow;
      size_t at = LightmapSlice::ColorAt(x, y);
      slice[at] = red, slice[at + 1] = green, slice[at + 2] = blue;
    }
  }
  return slice;
}

// Straight down on the caller's origin, without perspective: a cell is 20 pixels.
void LookStraightDown(float halfWidth) {
  ResizeViewport(800, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-halfWidth, halfWidth, -halfWidth * 0.75, halfWidth * 0.75, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, 0, 0, -1, 0, 0, 0, -1);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

// The pixel (column, row from the top) where the caller-frame point (x, 0, z) lands.
void PixelOf(double x, double z, int& column, int& row) {
  GLdouble modelview[16], projection[16], wx, wy, wz;
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  gluProject(x, 0, z, modelview, projection, viewport, &wx, &wy, &wz);
  column = static_cast<int>(std::floor(wx));
  row = 600 - 1 - static_cast<int>(std::floor(wy));
}

Rgb PixelAt(const std::vector<uint8_t>& picture, int column, int row) {
  size_t i = (static_cast<size_t>(row) * 800 + static_cast<size_t>(column)) * 3;
  return {picture[i], picture[i + 1], picture[i + 2]};
}

void ExpectNear(const Rgb& got, const Rgb& expected, int tolerance) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], tolerance) << "channel " << i;
}

// A flat ground of three columns and two rows on one white texture; every cell its own
// surface, showing the slice and colour (B, G, R as stored) given.
struct CellLight {
  uint16_t slice;
  std::array<uint8_t, 3> bgr;
};

GndFile LitGround(const std::vector<Slice>& slices, const std::vector<CellLight>& cells) {
  GndFile file = FlatGnd(3, 2, {"white.bmp"});
  file.lightmaps = slices;
  file.surfaces.clear();
  for (size_t i = 0; i < cells.size(); ++i) {
    GroundSurface surface = WholeTextureSurface(0);
    surface.lightmapIndex = cells[i].slice;
    for (int c = 0; c < 3; ++c) surface.color[c] = cells[i].bgr[static_cast<size_t>(c)];
    surface.color[3] = 255;
    file.surfaces.push_back(surface);
    file.cells[i].topSurface = static_cast<int32_t>(i);
  }
  return file;
}

void LoadGround(Ground& ground, const GndFile& file, bool whiteTextures) {
  std::vector<uint8_t> bytes = WriteGnd(file);
  ground.LoadBytes(bytes.data(), bytes.size(), "game", PlainMaker(whiteTextures));
  ground.PrepareDrawing();
}

TEST(GroundLightmap, ShadowColourAndTintOfEachSliceOnlyInnerTexelsShown) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  // Slice 3 has a dark guard ring round white inner texels, and one inner texel (the first, at
  // corner 0) of red light that the 16 steps bring down to 64.
  Slice ringed = FilledSlice(255, 0, 0, 0);
  for (int i = 0; i < LightmapSlice::Texels; ++i)
    for (int edge : {0, LightmapSlice::Texels - 1}) {
      ringed[LightmapSlice::ShadowAt(i, edge)] = 0;
      ringed[LightmapSlice::ShadowAt(edge, i)] = 0;
    }
  ringed[LightmapSlice::ColorAt(1, 1)] = 0x47;
  const std::vector<Slice> slices = {FilledSlice(255, 0, 0, 0), FilledSlice(0, 0, 0, 0), FilledSlice(128, 0, 0, 0),
                                     ringed};
  const std::array<uint8_t, 3> white = {255, 255, 255}, grey = {128, 128, 128};
  const std::vector<CellLight> cells = {
      {1, white},       // full shadow
      {0, {0, 128, 255}},  // no shadow: the colour alone, stored B, G, R
      {2, white},       // half shadow
      {3, grey},        // the ringed slice, used by two surfaces
      {3, grey},
      {999, {255, 0, 0}},  // no such slice: texture and colour only
  };
  // In one pass over three texture units, and in three passes.
  for (bool inPasses : {false, true}) {
    SCOPED_TRACE(inPasses ? "in passes" : "in one pass");
    Ground ground;
    LoadGround(ground, LitGround(slices, cells), true);
    FrameContext litFrame = MorvicFrame();
    litFrame.look.lightmaps = true;
    ground.PrepareLightmaps();
    ground.lightmapsInPasses = inPasses;
    LookStraightDown(40);
    GroundDrawStats stats = ground.DrawCounted(litFrame);
    EXPECT_EQ(stats.surfacesDrawn, 6);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::vector<uint8_t> picture = gl.ReadPixels();

    // Cell (column c, row r) has corner 0 at (10 c - 15, 10 r - 10); (fx, fz) is a point across it.
    auto at = [&](int c, int r, double fx, double fz) {
      int column, row;
      PixelOf(10 * c - 15 + 10 * fx, 10 * r - 10 + 10 * fz, column, row);
      return PixelAt(picture, column, row);
    };
    struct Expected {
      const char* name;
      int c, r;
      double fx, fz;
      Rgb colour;
    };
    // Inner texel i (1 to 6) has its centre at (i - 0.5) / 6 across the surface.
    const double first = 0.5 / 6, last = 5.5 / 6;
    const Expected expected[] = {
        {"FullShadow", 0, 0, 0.5, 0.5, {0, 0, 0}},
        {"NoShadowShowsTheColourRedGreenBlue", 1, 0, 0.5, 0.5, {255, 128, 0}},
        {"HalfShadow", 2, 0, 0.5, 0.5, {128, 128, 128}},
        {"ColouredTexelAtCornerZero", 0, 1, first, first, {192, 128, 128}},
        {"PlainTexelBesideIt", 0, 1, 1.5 / 6, first, {128, 128, 128}},
        {"DarkRingNotShownAtCornerThree", 0, 1, last, last, {128, 128, 128}},
        {"DarkRingNotShownAtCornerOne", 0, 1, last, 2.5 / 6, {128, 128, 128}},
        {"SharedSliceColouredTexel", 1, 1, first, first, {192, 128, 128}},
        {"SharedSliceCornerTwo", 1, 1, first, last, {128, 128, 128}},
        {"SliceOutOfRange", 2, 1, 0.5, 0.5, {0, 0, 255}},
    };
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.name);
      ExpectNear(at(e.c, e.r, e.fx, e.fz), e.colour, 2);
    }
  }
}

// The lit drawing leaves the GL state as it found it.
TEST(GroundLightmap, LeavesTheStateAsItFoundIt) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  for (bool inPasses : {false, true}) {
    SCOPED_TRACE(inPasses ? "in passes" : "in one pass");
    Ground ground;
    LoadGround(ground, LitGround({FilledSlice(100, 200, 0, 0)}, std::vector<CellLight>(6, {0, {10, 20, 30}})), true);
    FrameContext litFrame = MorvicFrame();
    litFrame.look.lightmaps = true;
    ground.PrepareLightmaps();
    ground.lightmapsInPasses = inPasses;
    LookStraightDown(40);
    const GLfloat fog[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    glFogfv(GL_FOG_COLOR, fog);
    glEnable(GL_FOG);
    glColor3ub(255, 255, 255);
    ground.Draw(litFrame);
    GLfloat fogAfter[4], colour[4];
    glGetFloatv(GL_FOG_COLOR, fogAfter);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fogAfter[i], fog[i]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colour[i], 1.0f);
    GLint envMode = 0, depthMask = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    glGetIntegerv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(envMode, GL_REPLACE);
    EXPECT_EQ(depthMask, GL_TRUE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    GLint activeUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    EXPECT_EQ(activeUnit, GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// A ground without slices draws every surface with texture and colour alone.
TEST(GroundLightmap, GroundWithoutSlicesDrawsTextureAndColour) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  GndFile file = LitGround({}, std::vector<CellLight>(6, {0, {0, 0, 255}}));
  Ground ground;
  LoadGround(ground, file, true);
  FrameContext litFrame = MorvicFrame();
  litFrame.look.lightmaps = true;
  ground.PrepareLightmaps();
  LookStraightDown(40);
  EXPECT_EQ(ground.DrawCounted(litFrame).surfacesDrawn, 6);
  std::vector<uint8_t> picture = gl.ReadPixels();
  int column, row;
  PixelOf(-10, -5, column, row);
  ExpectNear(PixelAt(picture, column, row), {255, 0, 0}, 0);
}

std::string RealGround() { return std::string(MORVIC_REALDATA_DIR) + "/data/alberta.gnd"; }

// Alberta from straight above, lightmaps off and on. Looking straight down the walls
// have no area, so the middle of each cell shows its own top. Filtering there reads
// the slice's four middle texels (3 and 4 across and down) alone: a cell whose middle
// texels are white without coloured light, under a white surface colour, keeps its
// pixel exactly; one whose middle texels are all in shadow is darker.
TEST(GroundLightmap, RealGroundDiffersFromItsPlainPictureExactlyWhereItsSlicesAct) {
  if (!std::filesystem::exists(RealGround())) GTEST_SKIP() << "no real data at " << RealGround();
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  std::ifstream in(RealGround(), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Ground ground;
  ground.LoadBytes(bytes.data(), bytes.size(), "game", PlainMaker(false));
  ground.PrepareDrawing();
  ASSERT_GT(ground.lightmapCount, 0);

  // Eight pixels a cell; the view spans 100 x 75 cells round the ground's middle.
  const float halfWidth = 500;
  LookStraightDown(halfWidth);
  ground.Draw(MorvicFrame());
  std::vector<uint8_t> plain = gl.ReadPixels();
  LookStraightDown(halfWidth);
  FrameContext litFrame = MorvicFrame();
  litFrame.look.lightmaps = true;
  ground.PrepareLightmaps();
  ground.Draw(litFrame);
  std::vector<uint8_t> lit = gl.ReadPixels();

  int same = 0, darker = 0, checked = 0;
  for (int r = 0; r < ground.height; ++r) {
    for (int c = 0; c < ground.width; ++c) {
      // Cells whose middle lies on screen, away from its edges.
      double x = c * 10 + 5 - ground.width * 5.0, z = r * 10 + 5 - ground.height * 5.0;
      int column, row;
      PixelOf(x, z, column, row);
      if (column < 2 || column >= 798 || row < 2 || row >= 598) continue;
      const GroundCell& cell = ground.cells[static_cast<size_t>(r) * ground.width + c];
      const GroundSurface* top = ground.SurfaceAt(cell.topSurface);
      if (!top || top->lightmapIndex >= ground.lightmaps.size()) continue;
      const Slice& slice = ground.lightmaps[top->lightmapIndex];
      bool whiteSurface = top->color[0] == 255 && top->color[1] == 255 && top->color[2] == 255;
      bool allWhite = true, allDark = true, noLight = true;
      for (int y : {3, 4}) {
        for (int xt : {3, 4}) {
          uint8_t shadow = slice[LightmapSlice::ShadowAt(xt, y)];
          allWhite = allWhite && shadow == 255;
          allDark = allDark && shadow < 200;
          for (size_t k = 0; k < 3; ++k)
            noLight = noLight && LightmapSlice::Posterized(slice[LightmapSlice::ColorAt(xt, y) + k]) == 0;
        }
      }
      Rgb before = PixelAt(plain, column, row), after = PixelAt(lit, column, row);
      if (whiteSurface && allWhite && noLight) {
        ++checked, ++same;
        EXPECT_EQ(after, before) << "cell " << c << ", " << r;
      } else if (whiteSurface && allDark && noLight) {
        ++checked, ++darker;
        EXPECT_LT(after[0] + after[1] + after[2], before[0] + before[1] + before[2]) << "cell " << c << ", " << r;
      }
    }
  }
  RecordProperty("cellsChecked", checked);
  RecordProperty("cellsSame", same);
  RecordProperty("cellsDarker", darker);
  EXPECT_GT(same, 100);
  EXPECT_GT(darker, 100);
}

}  // namespace
