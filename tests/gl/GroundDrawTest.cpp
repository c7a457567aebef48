// Ground drawing in a real GL context: where the quads land, which texture they
// show, which corners meet which texture coordinates, and what culling leaves out.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/map/Ground.h"
#include "viewer/shell/ViewerWindow.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

const Rgb Black = {0, 0, 0};
// Texture i of a fixture is a plain picture of colour i.
const std::vector<Rgb> Colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
const std::vector<std::string> ColourNames = {"red.bmp", "green.bmp", "blue.bmp", "yellow.bmp", "cyan.bmp"};

// Makes each named texture a 2 x 2 picture of its colour, without any file.
TextureMaker ColourMaker() {
  TextureMaker maker;
  maker.generate = [](int count, uint32_t* names) { glGenTextures(count, names); };
  maker.create = [](const std::string&, const std::string& name, uint32_t texture, bool*) {
    Rgb colour = Black;
    for (size_t i = 0; i < ColourNames.size(); ++i)
      if (ColourNames[i] == name) colour = Colours[i];
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return true;
  };
  return maker;
}

void LoadGround(Ground& ground, const GndFile& file) {
  std::vector<uint8_t> bytes = WriteGnd(file);
  ground.LoadBytes(bytes.data(), bytes.size(), "game", ColourMaker());
  ground.PrepareDrawing();
}

// The viewer's projection and a camera 100 units above the caller's origin looking
// straight down, caller x to the right of the picture and caller z downwards.
void LookDownFrom(float height) {
  ResizeViewport(800, 600);
  glLoadIdentity();
  gluLookAt(0, height, 0, 0, 0, 0, 0, 0, -1);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

struct Matrices {
  GLdouble modelview[16], projection[16];
  GLint viewport[4];
};

Matrices CurrentMatrices() {
  Matrices m;
  glGetDoublev(GL_MODELVIEW_MATRIX, m.modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, m.projection);
  glGetIntegerv(GL_VIEWPORT, m.viewport);
  return m;
}

// The picture's pixel (column, row from the top) where a caller-frame point lands.
void PixelOf(const Matrices& m, double x, double y, double z, int& column, int& row) {
  GLdouble wx, wy, wz;
  gluProject(x, y, z, m.modelview, m.projection, m.viewport, &wx, &wy, &wz);
  column = static_cast<int>(std::floor(wx));
  row = 600 - 1 - static_cast<int>(std::floor(wy));
}

Rgb PixelAt(const std::vector<uint8_t>& picture, int column, int row) {
  size_t i = (static_cast<size_t>(row) * 800 + column) * 3;
  return {picture[i], picture[i + 1], picture[i + 2]};
}

// The caller-frame point drawn at a pixel, from the depth buffer.
std::array<double, 3> PointAt(const Matrices& m, int column, int row) {
  GLfloat depth = 1;
  int glRow = 600 - 1 - row;
  glReadPixels(column, glRow, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  std::array<double, 3> point;
  gluUnProject(column + 0.5, glRow + 0.5, depth, m.modelview, m.projection, m.viewport, &point[0], &point[1],
               &point[2]);
  return point;
}

// Flat 4 x 4 ground, cell i showing colour i % 5.
GndFile FourByFour() { return FlatGnd(4, 4, ColourNames); }

TEST(GroundDraw, FlatGroundLiesInThePlaneYZeroCentredOnTheOrigin) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  Ground ground;
  LoadGround(ground, FourByFour());
  LookDownFrom(100);
  Matrices m = CurrentMatrices();
  GroundDrawStats stats = ground.DrawCounted(MorvicFrame());
  EXPECT_EQ(stats.surfacesDrawn, 16);
  Matrices after = CurrentMatrices();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(after.modelview[i], m.modelview[i]) << "the matrix is restored";
  std::vector<uint8_t> picture = gl.ReadPixels();

  // Each cell shows its own texture, at (column * 10 - 20 + 5, 0, row * 10 - 20 + 5).
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(c));
      double x = c * 10 - 15, z = r * 10 - 15;
      int column, row;
      PixelOf(m, x, 0, z, column, row);
      EXPECT_EQ(PixelAt(picture, column, row), Colours[(r * 4 + c) % 5]);
      std::array<double, 3> point = PointAt(m, column, row);
      EXPECT_NEAR(point[0], x, 0.2);
      EXPECT_NEAR(point[1], 0, 0.05);
      EXPECT_NEAR(point[2], z, 0.2);
    }
  }

  // The edges: x and z from -20 to 20. Three pixels inside is ground, three outside is clear.
  int left, right, top, bottom, row, column;
  PixelOf(m, -20, 0, 0, left, row);
  PixelOf(m, 20, 0, 0, right, row);
  PixelOf(m, 0, 0, -20, column, top);
  PixelOf(m, 0, 0, 20, column, bottom);
  EXPECT_NEAR(right - left, 330, 2);  // 40 units at a distance of 100 across 800 pixels and 53.1 degrees
  EXPECT_NE(PixelAt(picture, left + 3, 300), Black);
  EXPECT_EQ(PixelAt(picture, left - 3, 300), Black);
  EXPECT_NE(PixelAt(picture, right - 3, 300), Black);
  EXPECT_EQ(PixelAt(picture, right + 3, 300), Black);
  EXPECT_NE(PixelAt(picture, 420, top + 3), Black);
  EXPECT_EQ(PixelAt(picture, 420, top - 3), Black);
  EXPECT_NE(PixelAt(picture, 420, bottom - 3), Black);
  EXPECT_EQ(PixelAt(picture, 420, bottom + 3), Black);
}

TEST(GroundDraw, HeightOfTenIsDrawnTenUnitsBelowHeightZero) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  GndFile file = FlatGnd(2, 1, {"red.bmp"});
  file.cells[1] = MakeGroundCell(10, 10, 10, 10, 0);
  Ground ground;
  LoadGround(ground, file);
  LookDownFrom(100);
  Matrices m = CurrentMatrices();
  ground.Draw(MorvicFrame());

  int column, row;
  PixelOf(m, -5, 0, 0, column, row);
  EXPECT_NEAR(PointAt(m, column, row)[1], 0, 0.05);
  PixelOf(m, 5, -10, 0, column, row);
  EXPECT_NEAR(PointAt(m, column, row)[1], -10, 0.05);
}

TEST(GroundDraw, CellWithoutSurfacesDrawsNothing) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  GndFile file = FourByFour();
  file.cells[1 * 4 + 2] = MakeGroundCell(0, 0, 0, 0);
  Ground ground;
  LoadGround(ground, file);
  LookDownFrom(100);
  Matrices m = CurrentMatrices();
  GroundDrawStats stats = ground.DrawCounted(MorvicFrame());
  EXPECT_EQ(stats.cellsVisible, 16);
  EXPECT_EQ(stats.surfacesDrawn, 15);
  std::vector<uint8_t> picture = gl.ReadPixels();
  int column, row;
  PixelOf(m, 2 * 10 - 15, 0, 1 * 10 - 15, column, row);
  EXPECT_EQ(PixelAt(picture, column, row), Black);
  PixelOf(m, 1 * 10 - 15, 0, 1 * 10 - 15, column, row);
  EXPECT_EQ(PixelAt(picture, column, row), Colours[5 % 5]);
}

TEST(GroundDraw, CellsOutsideTheViewVolumeAreNotSubmitted) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  Ground ground;
  LoadGround(ground, FlatGnd(64, 64, ColourNames));
  LookDownFrom(100);
  Matrices m = CurrentMatrices();
  GroundDrawStats stats = ground.DrawCounted(MorvicFrame());
  EXPECT_EQ(stats.cellsTested, 64 * 64);
  EXPECT_EQ(stats.surfacesDrawn, stats.cellsVisible);

  // Every cell with a pixel on screen is drawn; the 640 x 640 ground reaches far beyond the picture.
  int onScreen = 0;
  for (int r = 0; r < 64; ++r) {
    for (int c = 0; c < 64; ++c) {
      int column, row;
      PixelOf(m, c * 10 - 320 + 5, 0, r * 10 - 320 + 5, column, row);
      if (column >= 0 && column < 800 && row >= 0 && row < 600) ++onScreen;
    }
  }
  EXPECT_GT(onScreen, 50);
  EXPECT_GE(stats.cellsVisible, onScreen);
  EXPECT_LT(stats.cellsVisible, 64 * 64 / 8);

  // Looking up, away from the ground: one cube test per cell and nothing drawn.
  glLoadIdentity();
  gluLookAt(0, 100, 0, 0, 200, 0, 0, 0, -1);
  stats = ground.DrawCounted(MorvicFrame());
  EXPECT_EQ(stats.cellsTested, 64 * 64);
  EXPECT_EQ(stats.cellsVisible, 0);
  EXPECT_EQ(stats.surfacesDrawn, 0);
}

TEST(GroundDraw, EmptyGroundDrawsNothingAndKeepsTheMatrixStack) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  for (GndFile file : {FlatGnd(0, 4, ColourNames), FlatGnd(4, 0, ColourNames), GndFile()}) {
    Ground ground;
    LoadGround(ground, file);
    LookDownFrom(100);
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    Matrices before = CurrentMatrices();
    GroundDrawStats stats = ground.DrawCounted(MorvicFrame());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    Matrices after = CurrentMatrices();
    EXPECT_EQ(stats.cellsTested, 0);
    EXPECT_EQ(depthAfter, depthBefore);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after.modelview[i], before.modelview[i]);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

struct SurfaceCase {
  const char* name;
  std::function<void(GndFile&)> change;
  int drawn;
};

// Walls with no neighbour cell and indices outside their tables are passed over.
TEST(GroundDraw, SurfacesDrawnOnlyWhereTheyHaveNeighboursAndTextures) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  auto everyCell = [](std::function<void(GroundCell&)> change) {
    return [change](GndFile& file) {
      for (GroundCell& cell : file.cells) change(cell);
    };
  };
  const SurfaceCase cases[] = {
      {"TopsOnly", [](GndFile&) {}, 4},
      {"FrontWallsNotOnTheLastRow", everyCell([](GroundCell& c) { c.topSurface = -1, c.frontSurface = 0; }), 2},
      {"RightWallsNotOnTheLastColumn", everyCell([](GroundCell& c) { c.topSurface = -1, c.rightSurface = 1; }), 2},
      {"AllThree", everyCell([](GroundCell& c) { c.frontSurface = 0, c.rightSurface = 1; }), 8},
      {"SurfaceIndexPastTheTable", everyCell([](GroundCell& c) { c.topSurface = 5; }), 0},
      {"NegativeSurfaceIndexOtherThanMinusOne", everyCell([](GroundCell& c) { c.topSurface = -7; }), 0},
      {"TextureIndexPastTheTable", [](GndFile& f) { f.surfaces[0].textureIndex = 5; }, 2},
  };
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    GndFile file = FlatGnd(2, 2, {"red.bmp", "green.bmp", "blue.bmp", "yellow.bmp", "cyan.bmp"});
    file.surfaces.resize(2);  // cells 0 and 2 show surface 0, cells 1 and 3 surface 1
    for (size_t i = 0; i < 4; ++i) file.cells[i].topSurface = static_cast<int32_t>(i % 2);
    c.change(file);
    Ground ground;
    LoadGround(ground, file);
    LookDownFrom(100);
    GroundDrawStats stats = ground.DrawCounted(MorvicFrame());
    EXPECT_EQ(stats.cellsVisible, 4);
    EXPECT_EQ(stats.surfacesDrawn, c.drawn);
  }
}

// A drawn corner read back through feedback: the caller-frame point and its texture coordinates.
struct Corner {
  float x, y, z, s, t;
};

// Quads come back from feedback as two triangles; either common split is accepted.
std::vector<std::vector<Corner>> QuadsFromFeedback(const std::vector<GLfloat>& buffer, int count) {
  // glOrtho(-100, 100, -100, 100, -100, 100) on 800 x 600 with an identity model-view.
  auto corner = [&](int i) {
    return Corner{buffer[i] / 4 - 100, buffer[i + 1] / 3 - 100, (1 - 2 * buffer[i + 2]) * 100, buffer[i + 7],
                  buffer[i + 8]};
  };
  auto same = [](const Corner& a, const Corner& b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-2f &&
           a.s == b.s && a.t == b.t;
  };
  const int vertexSize = 11;  // x, y, z, colour (4), texture (4)
  std::vector<std::array<Corner, 3>> triangles;
  for (int i = 0; i < count;) {
    EXPECT_EQ(buffer[i], GL_POLYGON_TOKEN);
    EXPECT_EQ(buffer[i + 1], 3);
    triangles.push_back({corner(i + 2), corner(i + 2 + vertexSize), corner(i + 2 + 2 * vertexSize)});
    i += 2 + 3 * vertexSize;
  }
  std::vector<std::vector<Corner>> quads;
  for (size_t i = 0; i + 1 < triangles.size(); i += 2) {
    const auto& a = triangles[i];
    const auto& b = triangles[i + 1];
    if (same(a[0], b[0]) && same(a[2], b[1]))
      quads.push_back({a[0], a[1], a[2], b[2]});  // fan: 0 1 2, 0 2 3
    else if (same(a[1], b[0]) && same(a[2], b[2]))
      quads.push_back({a[0], a[1], b[1], a[2]});  // 0 1 3, 1 2 3
    else
      ADD_FAILURE() << "triangles " << i << " and " << i + 1 << " don't make a quad";
  }
  return quads;
}

TEST(GroundDraw, WallsAndTopRunThroughTheirCornersInOrder) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-100, 100, -100, 100, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  // Two by two cells with heights 1 to 16; only cell (0, 0) has surfaces.
  GndFile file;
  file.width = file.height = 2;
  file.textures = {"red.bmp"};
  for (int i = 0; i < 3; ++i) {
    GroundSurface surface = {};
    for (int k = 0; k < 4; ++k) {
      surface.u[k] = 0.125f * (i + 1) + 0.0625f * k / 4;
      surface.v[k] = 0.5f + 0.125f * i + 0.0625f * k / 4;
    }
    file.surfaces.push_back(surface);
  }
  for (int i = 0; i < 4; ++i)
    file.cells.push_back(MakeGroundCell(4 * i + 1, 4 * i + 2, 4 * i + 3, 4 * i + 4));
  file.cells[0].frontSurface = 0;
  file.cells[0].rightSurface = 1;
  file.cells[0].topSurface = 2;
  Ground ground;
  LoadGround(ground, file);

  std::vector<GLfloat> buffer(4096);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  ground.Draw(MorvicFrame());
  int count = glRenderMode(GL_RENDER);
  std::vector<std::vector<Corner>> quads = QuadsFromFeedback(buffer, count);
  ASSERT_EQ(quads.size(), 3u);

  // Ground-local (x, y, height) and texture corner k, in drawing order; the
  // caller sees (x - 10, -height, y - 10). Cell (0, 0) has heights 1 2 3 4, the
  // next column's cell 5 6 7 8, the next row's cell 9 10 11 12.
  struct Expected {
    int k;
    float x, y, h;
  };
  const Expected front[4] = {{0, 0, 10, 3}, {1, 10, 10, 4}, {3, 10, 10, 10}, {2, 0, 10, 9}};
  const Expected right[4] = {{0, 10, 10, 4}, {1, 10, 0, 2}, {3, 10, 0, 5}, {2, 10, 10, 7}};
  const Expected top[4] = {{0, 0, 0, 1}, {1, 10, 0, 2}, {3, 10, 10, 4}, {2, 0, 10, 3}};
  const Expected* expected[3] = {front, right, top};
  const char* names[3] = {"front", "right", "top"};
  for (int q = 0; q < 3; ++q) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(names[q]) + " vertex " + std::to_string(i + 1));
      const Expected& e = expected[q][i];
      const Corner& got = quads[q][i];
      EXPECT_NEAR(got.x, e.x - 10, 1e-3);
      EXPECT_NEAR(got.y, -e.h, 1e-3);
      EXPECT_NEAR(got.z, e.y - 10, 1e-2);
      EXPECT_EQ(got.s, file.surfaces[q].u[e.k]);
      EXPECT_EQ(got.t, file.surfaces[q].v[e.k]);
    }
  }
}

}  // namespace
