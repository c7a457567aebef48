// The views over a map, drawn in a real context: the walkable cells tinted at the
// pixels the camera's projection gives their cells, the objects' markers at their
// points, nothing at all with the views off, and the game's fog of a listed map.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/writers/GatWriter.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/camera/ViewProjection.h"
#include "viewer/shell/SceneFrame.h"
#include "viewer/shell/SceneRead.h"
#include "viewer/shell/SceneViews.h"

namespace {

struct Pixel {
  int r = 0, g = 0, b = 0;
};

// What a tint drawn over a pixel gives.
Pixel Blend(Pixel under, CellKind kind) {
  const uint8_t* t = TintOf(kind).rgba;
  const double a = t[3] / 255.0;
  return {static_cast<int>(std::lround(t[0] * a + under.r * (1 - a))),
          static_cast<int>(std::lround(t[1] * a + under.g * (1 - a))),
          static_cast<int>(std::lround(t[2] * a + under.b * (1 - a)))};
}

bool Near(Pixel a, Pixel b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

std::vector<uint8_t> Grey(int size) { return std::vector<uint8_t>(static_cast<size_t>(size * size * 3), 128); }

GatCell Cell(uint32_t type, bool water = false, float height = 0) {
  GatCell cell;
  cell.type = type;
  cell.water = water;
  cell.heights = {height, height, height, height};
  return cell;
}

struct Camera3 {
  float eye[3], at[3], up[3];
};

// Straight down onto the middle of a 6 x 6 ground, and at a slant from the south-west.
const Camera3 TopView{{0, 160, 0}, {0, -50, 0}, {0, 0, -1}};
const Camera3 SlantView{{-45, 40, 55}, {0, -50, 0}, {0, 1, 0}};

class MapViewsTest : public ::testing::Test {
 protected:
  static constexpr int GroundSide = 6;  // cubes: the GAT that fits has 12 x 12 cells

  void SetUp() override {
    ASSERT_TRUE(gl.Ready());
    game.Write("data/texture/grey.bmp", MakeBmp24(4, 4, Grey(4)));
    game.Write("data/map.gnd", WriteGnd(FlatGnd(GroundSide, GroundSide, {"grey.bmp"})));
    SetViewProjection(gl.Width(), gl.Height());
  }

  // The world data/map.rsw on the ground, naming map.gat (written when given).
  void WriteWorld(const GatFile* gat, const std::vector<RswObject>& objects = {}) {
    RswFile world;
    world.groundName = "map.gnd";
    world.gatName = "map.gat";
    world.objects = objects;
    game.Write("data/map.rsw", MakeRsw(world));
    if (gat) game.Write("data/map.gat", WriteGat(*gat));
  }

  std::unique_ptr<Scene> Read(const std::string& file = "data/map.rsw") {
    auto scene = std::make_unique<Scene>();
    ScopedCurrentDirectory current(work.Path());
    SceneReadContext context;
    context.gameFolder = game.Path();
    SceneReading reading = ReadSceneFile(*scene, files, game.Path() + "/" + file, context);
    EXPECT_TRUE(reading.showable) << reading.problem;
    SetSceneGlState();
    return scene;
  }

  static Camera CameraOf(const Camera3& c) {
    Camera camera;
    camera.Position(c.eye[0], c.eye[1], c.eye[2], c.at[0], c.at[1], c.at[2], c.up[0], c.up[1], c.up[2]);
    return camera;
  }

  std::vector<uint8_t> Draw(const Scene& scene, const Camera& camera, const FrameContext& frame, bool views) {
    DrawSceneFrame(scene, camera, frame);
    if (views) DrawSceneViews(scene, camera, frame);
    glFinish();
    return gl.ReadPixels();
  }

  // Where a ground-local point lands in the window, x right and y down; false behind the eye.
  bool WindowPoint(const Camera& camera, Vec3 viewPoint, int& x, int& y) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.Look();
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx, wy, wz;
    gluProject(viewPoint.x, viewPoint.y, viewPoint.z, modelview, projection, viewport, &wx, &wy, &wz);
    x = static_cast<int>(std::floor(wx));
    y = gl.Height() - 1 - static_cast<int>(std::floor(wy));
    return wz > 0 && wz < 1 && x >= 0 && y >= 0 && x < gl.Width() && y < gl.Height();
  }

  // The pixel over the centre of GAT cell (x, y) at its height.
  bool CellPixel(const Scene& scene, const Camera& camera, int32_t x, int32_t y, float height, int& px, int& py) {
    const MapExtent extent = SceneMapExtent(scene, scene.gat);
    const Vec3 centre{(x + 0.5f) * GatCellSize, (y + 0.5f) * GatCellSize, height};
    return WindowPoint(camera, ViewFromGroundLocal(centre, extent), px, py);
  }

  Pixel At(const std::vector<uint8_t>& picture, int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * gl.Width() + x) * 3;
    return {picture[i], picture[i + 1], picture[i + 2]};
  }

  TestGlContext gl;
  TempDir game, work;
  GameFiles files;
};

// One cell of each kind at known places, each seen from straight above and at a slant.
TEST_F(MapViewsTest, EachCellTakesTheTintOfItsType) {
  GatFile gat = FlatGat(12, 12);
  struct Placed {
    int32_t x, y;
    GatCell cell;
    CellKind kind;
  };
  const Placed placed[] = {
      {2, 2, Cell(1), CellKind::Blocked},           {9, 2, Cell(5), CellKind::Shootable},
      {2, 9, Cell(1, true), CellKind::Water},       {9, 9, Cell(0, true), CellKind::Water},
      {5, 6, Cell(3), CellKind::Other},             {6, 5, Cell(0), CellKind::Walkable},
      {0, 0, Cell(6), CellKind::Other},             {11, 11, Cell(1), CellKind::Blocked},
  };
  for (const Placed& p : placed) gat.cells[static_cast<size_t>(p.y) * 12 + p.x] = p.cell;
  WriteWorld(&gat);
  std::unique_ptr<Scene> scene = Read();
  ASSERT_EQ(scene->gat.cells.size(), 144u);
  FrameContext frame = MorvicFrame();
  frame.referenceCross = false;
  frame.views.cells = true;
  for (const Camera3& view : {TopView, SlantView}) {
    const Camera camera = CameraOf(view);
    const std::vector<uint8_t> plain = Draw(*scene, camera, frame, false);
    const std::vector<uint8_t> tinted = Draw(*scene, camera, frame, true);
    for (const Placed& p : placed) {
      SCOPED_TRACE("cell " + std::to_string(p.x) + " " + std::to_string(p.y));
      int px = 0, py = 0;
      ASSERT_TRUE(CellPixel(*scene, camera, p.x, p.y, 0, px, py));
      const Pixel expected = Blend(At(plain, px, py), p.kind);
      EXPECT_TRUE(Near(At(tinted, px, py), expected)) << Show(At(tinted, px, py)) << " not " << Show(expected);
    }
  }
}

// The grid drawn is the one the file holds: a small one leaves the rest of the ground
// bare, a large one reaches past it, a short one stops at its last whole cell.
TEST_F(MapViewsTest, OnlyTheCellsTheFileHoldsAreDrawn) {
  struct Case {
    const char* what;
    GatFile gat;
    int32_t x, y;   // a cell to look at
    bool tinted;    // whether it is drawn
  };
  GatFile shortFile = FlatGat(12, 12);
  shortFile.cells.resize(12 * 5 + 3);  // rows 0 to 4 and three cells of row 5
  std::vector<Case> cases = {
      {"half the size, inside", FlatGat(6, 6), 4, 4, true},
      {"half the size, past its edge", FlatGat(6, 6), 8, 8, false},
      {"twice the size, past the ground", FlatGat(24, 24), 13, 13, true},
      {"cut short, last cell", shortFile, 2, 5, true},
      {"cut short, first missing cell", shortFile, 3, 5, false},
      {"cut short, a missing row", shortFile, 6, 9, false},
  };
  FrameContext frame = MorvicFrame();
  frame.referenceCross = false;
  frame.views.cells = true;
  const Camera camera = CameraOf({{0, 260, 0}, {0, -50, 0}, {0, 0, -1}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWorld(&c.gat);
    std::unique_ptr<Scene> scene = Read();
    const std::vector<uint8_t> plain = Draw(*scene, camera, frame, false);
    const std::vector<uint8_t> drawn = Draw(*scene, camera, frame, true);
    int px = 0, py = 0;
    ASSERT_TRUE(CellPixel(*scene, camera, c.x, c.y, 0, px, py));
    const Pixel expected = c.tinted ? Blend(At(plain, px, py), CellKind::Walkable) : At(plain, px, py);
    EXPECT_TRUE(Near(At(drawn, px, py), expected)) << Show(At(drawn, px, py)) << " not " << Show(expected);
  }
}

TEST_F(MapViewsTest, AGroundFindsTheGatOfItsNameAndAWorldWithoutOneSaysSo) {
  game.Write("data/map.gat", WriteGat(FlatGat(12, 12)));
  std::unique_ptr<Scene> ground = Read("data/map.gnd");
  EXPECT_EQ(ground->gat.cells.size(), 144u);
  EXPECT_TRUE(ground->gatProblem.empty());

  RswFile world;
  world.groundName = "map.gnd";
  world.gatName = "gone.gat";
  game.Write("data/lost.rsw", MakeRsw(world));
  std::unique_ptr<Scene> lost = Read("data/lost.rsw");
  EXPECT_TRUE(lost->gat.cells.empty());
  EXPECT_EQ(lost->gatProblem.rfind("lost.rsw has no GAT file: Can't open gone.gat", 0), 0u) << lost->gatProblem;
}

// A grid rising to the east and the north, with one tall block: from each camera,
// aimed at the centre of a cell, the cell under the centre is that cell (or the
// block, when it stands in the way), the map's corners included; F9's line says so.
TEST_F(MapViewsTest, TheCellUnderTheCentreIsTheOneTheCameraLooksAt) {
  auto heightAt = [](float x, float y) { return -0.8f * x - 0.4f * y; };  // heights grow downwards
  GatFile gat = FlatGat(12, 12);
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 12; ++x) {
      GatCell& cell = gat.cells[static_cast<size_t>(y) * 12 + x];
      const float x0 = x * GatCellSize, y0 = y * GatCellSize, x1 = x0 + GatCellSize, y1 = y0 + GatCellSize;
      cell.heights = {heightAt(x0, y0), heightAt(x1, y0), heightAt(x0, y1), heightAt(x1, y1)};
    }
  gat.cells[6 * 12 + 6].heights = {-80, -80, -80, -80};
  gat.cells[6 * 12 + 6].type = 1;
  WriteWorld(&gat);
  std::unique_ptr<Scene> scene = Read();
  const MapExtent extent = SceneMapExtent(*scene, scene->gat);
  struct Case {
    int32_t x, y;          // the cell aimed at
    float eye[3];          // ground-local: x east, y north, height down
    int32_t seenX, seenY;  // the cell under the centre
  };
  const Case cases[] = {
      {0, 0, {-40, -30, -90}, 0, 0},     {11, 0, {90, -20, -120}, 11, 0},
      {0, 11, {-20, 90, -100}, 0, 11},   {11, 11, {100, 100, -150}, 11, 11},
      {3, 8, {15, 40, -200}, 3, 8},      {9, 4, {45, 20, -300}, 9, 4},
      {5, 5, {27.5f, 27.5f, -260}, 5, 5},  // straight down
      {8, 6, {5, 32.5f, -40}, 6, 6},     // low from the west, the block in the way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.x) + " " + std::to_string(c.y));
    const float cx = (c.x + 0.5f) * GatCellSize, cy = (c.y + 0.5f) * GatCellSize;
    const Vec3 target = ViewFromGroundLocal({cx, cy, heightAt(cx, cy)}, extent);
    const Vec3 eye = ViewFromGroundLocal({c.eye[0], c.eye[1], c.eye[2]}, extent);
    Camera camera;
    const bool down = c.eye[0] == cx && c.eye[1] == cy;
    camera.Position(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0, down ? 0.0f : 1.0f, down ? -1.0f : 0.0f);
    // The projection puts the point aimed at in the middle of the picture.
    int px = 0, py = 0;
    ASSERT_TRUE(WindowPoint(camera, target, px, py));
    EXPECT_NEAR(px, gl.Width() / 2, 1);
    EXPECT_NEAR(py, gl.Height() / 2, 1);
    const CentreLook look = LookAtCentre(*scene, camera);
    ASSERT_TRUE(look.cell.hit);
    EXPECT_EQ(look.cell.x, c.seenX);
    EXPECT_EQ(look.cell.y, c.seenY);
    const std::string line = WhereLine(*scene, look, 60, nullptr);
    EXPECT_EQ(line.rfind("map " + std::to_string(c.seenX) + " " + std::to_string(c.seenY) + ": ", 0), 0u) << line;
  }
  // Looking up into the sky there is no cell.
  Camera up;
  up.Position(0, 0, 0, 0, 100, 1, 0, 1, 0);
  EXPECT_FALSE(LookAtCentre(*scene, up).cell.hit);
}

// A light, a sound and an effect at known points, with the models' points on the second step.
TEST_F(MapViewsTest, MarkersStandWhereTheProjectionPutsThemAndOffChangesNothing) {
  RswObject light;
  light.type = static_cast<int32_t>(RswObjectType::Light);
  light.name = "lamp";
  light.position[0] = -12, light.position[1] = -4, light.position[2] = 8;
  light.colour[0] = 1, light.colour[1] = 0, light.colour[2] = 0;
  light.range = 10;
  RswObject sound = light;
  sound.type = static_cast<int32_t>(RswObjectType::Sound);
  sound.name = "brook";
  sound.waveName = "water.wav";
  sound.position[0] = 10, sound.position[1] = -2, sound.position[2] = -6;
  RswObject effect = light;
  effect.type = static_cast<int32_t>(RswObjectType::Effect);
  effect.name = "smoke";
  effect.effectId = 47;
  effect.position[0] = 1, effect.position[1] = -3, effect.position[2] = 1;
  RswObject model;  // its file is missing: the point shows where it is placed all the same
  model.modelName = "gone.rsm";
  model.position[0] = -14, model.position[1] = -2, model.position[2] = -12;
  GatFile gat = FlatGat(12, 12);
  WriteWorld(&gat, {model, light, sound, effect});
  std::unique_ptr<Scene> scene = Read();
  ASSERT_EQ(scene->world.lights.size(), 1u);
  ASSERT_EQ(scene->world.effects.size(), 1u);

  FrameContext frame = MorvicFrame();
  frame.referenceCross = false;
  const Camera camera = CameraOf(SlantView);
  const std::vector<uint8_t> plain = Draw(*scene, camera, frame, false);
  EXPECT_EQ(Draw(*scene, camera, frame, true), plain) << "with every view off";

  frame.views.objects = ObjectsView::Objects;
  const std::vector<uint8_t> marked = Draw(*scene, camera, frame, true);
  struct Expected {
    const RswObject& object;
    Pixel colour;
  };
  for (const Expected& e : {Expected{light, {255, 0, 0}}, Expected{sound, {30, 140, 255}},
                            Expected{effect, {230, 0, 230}}}) {
    SCOPED_TRACE(e.object.name);
    // Drawn as the models are: the world's y negated, in the frame moved down 50 and mirrored in z.
    const Vec3 at{e.object.position[0], -e.object.position[1] - 50, -e.object.position[2]};
    int px = 0, py = 0;
    ASSERT_TRUE(WindowPoint(camera, at, px, py));
    EXPECT_TRUE(Near(At(marked, px, py), e.colour, 2)) << Show(At(marked, px, py));
  }
  // The label is the object nearest the centre's.
  const ObjectLabel label = DrawSceneViews(*scene, camera, frame);
  EXPECT_TRUE(label.shown);
  EXPECT_NE(label.text.find("effect smoke, number 47"), std::string::npos) << label.text;

  // The models' points come with the second step only.
  const Vec3 placedAt{model.position[0], -model.position[1] - 50, -model.position[2]};
  int mx = 0, my = 0;
  ASSERT_TRUE(WindowPoint(camera, placedAt, mx, my));
  EXPECT_FALSE(Near(At(marked, mx, my), {255, 230, 0}, 2));
  frame.views.objects = ObjectsView::ObjectsAndModels;
  const std::vector<uint8_t> withModels = Draw(*scene, camera, frame, true);
  EXPECT_TRUE(Near(At(withModels, mx, my), {255, 230, 0}, 2)) << Show(At(withModels, mx, my));
}

// The game's fog follows the sun of the game's look for a map its table lists.
TEST_F(MapViewsTest, AListedMapTakesItsFogInTheGameLook) {
  game.Write("data/fogparametertable.txt",
             std::string("// fog\r\nmap.rsw#\r\n0.01#\r\n0.05#\r\n0xFF00FF00#\r\n0.5#\r\n"));
  WriteWorld(nullptr);
  std::unique_ptr<Scene> scene = Read();
  ASSERT_TRUE(scene->mapFog.has_value());
  FrameContext frame = MorvicFrame();
  frame.referenceCross = false;
  const Camera camera = CameraOf(SlantView);
  struct Case {
    bool sun;
    bool listed;
    GLint mode;
  };
  for (const Case& c : {Case{true, true, GL_LINEAR}, Case{false, true, GL_EXP2}, Case{true, false, GL_EXP2}}) {
    SCOPED_TRACE(std::string(c.sun ? "sun" : "no sun") + (c.listed ? ", listed" : ", not listed"));
    frame.look.sunLight = c.sun;
    if (!c.listed) scene->mapFog.reset();
    const std::vector<uint8_t> picture = Draw(*scene, camera, frame, false);
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, c.mode);
    // The ground in the middle of the picture, 115 units off: past the listed fog's far end it is all green.
    const Pixel middle = At(picture, gl.Width() / 2, gl.Height() / 2);
    if (c.mode == GL_LINEAR) EXPECT_TRUE(Near(middle, {0, 255, 0}, 2)) << Show(middle);
    else EXPECT_TRUE(middle.r == middle.g && middle.g == middle.b) << Show(middle);
  }
}

}  // namespace
