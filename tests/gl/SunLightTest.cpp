// Models lit by the world's sun: where the sun stands, how bright faces towards
// and away from it come out with flat and smooth shading, and that the light is
// only there while the switch is on.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gamedata/writers/Rsm2Writer.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/gl/RsmGlSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/map/World.h"
#include "viewer/model/SmoothNormals.h"
#include "viewer/model/SunLight.h"

namespace {

Vec3 Unit(Vec3 v) { return Normalize(v); }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SunDirectionTest, LatitudeLeansFromStraightUpAndLongitudeTurnsAboutTheVertical) {
  const float h = std::sqrt(0.5f);
  struct Case {
    int32_t longitude, latitude;
    Vec3 toSun;
  } cases[] = {
      {0, 0, {0, 1, 0}},       // overhead whatever the longitude
      {123, 0, {0, 1, 0}},
      {0, 90, {0, 0, -1}},     // on the horizon
      {90, 90, {-1, 0, 0}},
      {180, 90, {0, 0, 1}},
      {45, 45, {-0.5f, h, -0.5f}},  // the worlds' default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.longitude << ", " << c.latitude);
    ExpectNear(SunDirection(c.longitude, c.latitude), c.toSun);
  }
}

// Two right triangles meeting along the edge from vertex 0 to vertex 1 (the y axis),
// folded 90 degrees: one in the plane x = 0, the other in z = 0.
std::vector<ShadedFace> Fold(const int32_t* groupsA, size_t countA, const int32_t* groupsB, size_t countB) {
  const Vec3 p0{0, 0, 0}, p1{0, 1, 0}, p2{0, 0, 1}, p3{1, 0, 0};
  return {ShadedFace{{0, 1, 2}, {p0, p1, p2}, Vec3{1, 0, 0}, groupsA, countA},
          ShadedFace{{1, 0, 3}, {p1, p0, p3}, Vec3{0, 0, 1}, groupsB, countB}};
}

TEST(SmoothNormalsTest, FacesAverageWhereTheyShareAVertexAndAGroup) {
  const float h = std::sqrt(0.5f);
  const int32_t one[] = {1}, two[] = {2}, twoAndOne[] = {2, 1};
  struct Case {
    const char* what;
    const int32_t* groupsA;
    size_t countA;
    const int32_t* groupsB;
    size_t countB;
    bool shared;
  } cases[] = {
      {"same group", one, 1, one, 1, true},
      {"other groups", one, 1, two, 1, false},
      {"any of several groups matches", one, 1, twoAndOne, 2, true},
      {"a face without groups keeps its own normal", one, 1, nullptr, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vec3> normals = SmoothCornerNormals(Fold(c.groupsA, c.countA, c.groupsB, c.countB));
    ASSERT_EQ(normals.size(), 6u);
    Vec3 edgeA = c.shared ? Vec3{h, 0, h} : Vec3{1, 0, 0};
    Vec3 edgeB = c.shared ? Vec3{h, 0, h} : Vec3{0, 0, 1};
    ExpectNear(normals[0], edgeA);
    ExpectNear(normals[1], edgeA);
    ExpectNear(normals[2], {1, 0, 0});  // not shared: the face's own
    if (c.countB > 1) {
      // A face counts once for each group it holds: leaning to its own normal, still shared.
      EXPECT_GT(normals[3].x, 0.3f);
      EXPECT_GT(normals[3].z, normals[3].x);
    } else {
      ExpectNear(normals[3], edgeB);
      ExpectNear(normals[4], edgeB);
    }
    ExpectNear(normals[5], {0, 0, 1});
  }
}

TEST(SmoothNormalsTest, AFaceOfNoAreaGivesNothingToItsNeighbours) {
  const int32_t one[] = {1};
  std::vector<ShadedFace> faces = Fold(one, 1, one, 1);
  faces[1].normal = Vec3{NAN, NAN, NAN};
  std::vector<Vec3> normals = SmoothCornerNormals(faces);
  ExpectNear(normals[0], {1, 0, 0});
  ExpectNear(normals[1], {1, 0, 0});
}

// A V standing upright, opening towards the viewer: its left wing faces right and
// forwards, its right wing left and forwards, each tilted 45 degrees. Corners in the
// world frame the drawing below shows (x right, y up, z away from the viewer).
constexpr float Half = 50;
const Vec3 LeftFacing = Unit({1, 0, -1});
const Vec3 RightFacing = Unit({-1, 0, -1});

struct VShape {
  std::vector<Vec3> points;  // 0, 1 outer left; 2, 3 the fold; 4, 5 outer right (bottom, top)
  struct Triangle {
    uint16_t a, b, c;
    int32_t group;
  };
  std::vector<Triangle> triangles;
};

// In the files' own frame, whose y points down, and wound as the game's files are:
// the triangle normal the drawing computes points away from the side the face shows.
VShape MakeV(bool creased) {
  VShape v;
  v.points = {{-Half, Half, 0}, {-Half, -Half, 0}, {0, Half, Half}, {0, -Half, Half}, {Half, Half, 0}, {Half, -Half, 0}};
  auto add = [&](uint16_t a, uint16_t b, uint16_t c, Vec3 facing, int32_t group) {
    const Vec3 corners[3] = {v.points[a], v.points[b], v.points[c]};
    // y flips between the file and the world; facing has no y, so it reads the same in both.
    if (Dot(TriangleNormal(corners), facing) > 0) std::swap(b, c);
    v.triangles.push_back({a, b, c, group});
  };
  add(0, 1, 2, LeftFacing, 1);
  add(1, 3, 2, LeftFacing, 1);
  add(2, 3, 4, RightFacing, creased ? 2 : 1);
  add(3, 5, 4, RightFacing, creased ? 2 : 1);
  return v;
}

RsmFile VModel(int32_t shadeType, bool creased) {
  VShape v = MakeV(creased);
  RsmFile file;
  file.shadeType = shadeType;
  file.textures = {"white.bmp"};
  RsmFileNode node;
  node.name = "v";
  node.textureIndices = {0};
  for (const Vec3& p : v.points) node.vertices.push_back({p.x, p.y, p.z});
  node.texCoords = {{0, 0}, {1, 0}, {0, 1}};
  for (const VShape::Triangle& t : v.triangles) {
    RsmFileFace face;
    face.vertexIndex = {static_cast<int16_t>(t.a), static_cast<int16_t>(t.b), static_cast<int16_t>(t.c)};
    face.smoothGroup = t.group;
    // Drawn from both sides, so a test can light its back too.
    face.twoSided = 1;
    node.faces.push_back(face);
  }
  file.nodes = {node};
  return file;
}

// The second generation stores y the other way up: the same V, flipped.
Rsm2Data VModel2(int32_t shadeType, bool creased) {
  VShape v = MakeV(creased);
  Rsm2Data model;
  model.version = {2, 3};
  model.shadeType = shadeType;
  model.framesPerSecond = 30;
  model.textureNames = {"white.bmp"};
  Rsm2NodeData node;
  node.name = "v";
  node.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  node.textureIndices = {0};
  for (const Vec3& p : v.points) node.vertices.push_back({p.x, -p.y, p.z});
  node.texCoords = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}};
  for (const VShape::Triangle& t : v.triangles) {
    Rsm2Face face;
    // Flipping y turns the winding round: keep the game's (normals point away from the face's side).
    face.vertexIds = {t.a, t.c, t.b};
    face.texCoordIds = {0, 1, 2};
    face.smoothGroups = {t.group};
    node.faces.push_back(face);
  }
  model.nodes = {node};
  model.rootNames = {"v"};
  return model;
}

// The sun of the tests: up and to the right of the viewer, in front of the V.
// Longitude -45 and latitude 60 put it at (0.612, 0.5, -0.612).
const RswLighting TestLighting{-45, 60, Vec3{0.6f, 0.6f, 0.6f}, Vec3{0.3f, 0.3f, 0.3f}, 0.5f};

// What a white face with this normal shows under the test sun.
int Brightness(Vec3 normal) {
  Vec3 toSun = SunDirection(TestLighting.longitude, TestLighting.latitude);
  float lit = TestLighting.ambient.x + TestLighting.diffuse.x * std::max(0.0f, Dot(normal, toSun));
  return static_cast<int>(std::lround(std::min(1.0f, lit) * 255));
}

// Window columns across the V centred at window x = centre (the orthographic view
// shows a unit a pixel), and how far each pixel's middle lies from the fold.
constexpr int Columns[4] = {-46, -2, 2, 46};
float FromFold(int column) { return column < 0 ? -column - 0.5f : column + 0.5f; }

class SunLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.Ready());
    OrthoView();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_2D);
    // The world's frame as the shell sets it: z mirrored, so +z runs away from the viewer.
    glScalef(1, 1, -1);
  }

  // Brightness (red) at the row through the middle of the V centred at window x = centre.
  std::array<int, 4> Row(int centre) {
    std::vector<uint8_t> rgb = gl.ReadPixels();
    std::array<int, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = PixelAt(rgb, centre + Columns[i], 300 - static_cast<int>(Half))[0];
    return out;
  }

  TestGlContext gl;
  TextureMaker white = SolidTextureMaker({{"white.bmp", {255, 255, 255, 255}}});
};

// The brightness at the corners of each wing: outer edge and fold. Flat: each wing
// one brightness. Smooth: the fold takes the average of the wings' normals, the
// outer edges their own, and the colour runs evenly between them. Creased: two
// smoothing groups, as flat.
struct ShadeCase {
  const char* name;
  int32_t shadeType;
  bool creased;
  int outerLeft, foldLeft, foldRight, outerRight;
};
std::vector<ShadeCase> ShadeCases() {
  int left = Brightness(LeftFacing), right = Brightness(RightFacing), fold = Brightness({0, 0, -1});
  return {
      {"unlit", 0, false, 255, 255, 255, 255},
      {"flat", 1, false, left, left, right, right},
      {"smooth", 2, false, left, fold, fold, right},
      {"smooth with a crease", 2, true, left, left, right, right},
  };
}

void ExpectRow(const std::array<int, 4>& row, const ShadeCase& c) {
  const char* names[4] = {"outer left", "left of the fold", "right of the fold", "outer right"};
  for (int i = 0; i < 4; ++i) {
    float share = FromFold(Columns[i]) / Half;
    float expected = i < 2 ? c.foldLeft + (c.outerLeft - c.foldLeft) * share
                           : c.foldRight + (c.outerRight - c.foldRight) * share;
    EXPECT_NEAR(row[i], expected, 3) << names[i];
  }
}

TEST_F(SunLightTest, TheTestSunLightsTheWingsDifferently) {
  // The cases below only tell shading apart if the sun sees the wings and the fold differently.
  EXPECT_GT(Brightness(LeftFacing), Brightness({0, 0, -1}) + 20);
  EXPECT_GT(Brightness({0, 0, -1}), Brightness(RightFacing) + 20);
  EXPECT_NEAR(Brightness(RightFacing), 77, 1);  // turned away from the sun: ambient light alone
}

TEST_F(SunLightTest, WorldModelsAreShadedByTheirShadeTypeUnderTheWorldsSun) {
  TempDir game, work;
  std::vector<ShadeCase> cases = ShadeCases();
  RswFile file;
  file.lighting = TestLighting;
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string name = "v" + std::to_string(i) + ".rsm";
    game.Write("data/model/" + name, MakeRsm(VModel(cases[i].shadeType, cases[i].creased)));
    RswObject object;
    object.modelName = name;
    // Side by side, 200 units into the scene; the drawing puts each V's top at y = -py.
    object.position[0] = -300 + 200 * static_cast<float>(i);
    object.position[1] = 0;
    object.position[2] = 200;
    file.objects.push_back(object);
  }
  game.Write("data/test.rsw", MakeRsw(file));
  World world;
  {
    ScopedCurrentDirectory current(work.Path());
    world.Load(game.Path(), game.Path() + "\\data\\test.rsw", nullptr, white);
    world.PrepareDrawing();
  }
  ASSERT_EQ(world.loadedFlags, std::vector<uint8_t>(cases.size(), 1));

  for (bool sunLight : {false, true}) {
    SCOPED_TRACE(sunLight ? "sun on" : "sun off");
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FrameContext frame = MorvicXFrame();
    frame.look.sunLight = sunLight;
    world.PrepareLook(frame.look);
    world.Draw(frame);
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].name);
      ShadeCase expected = sunLight ? cases[i] : ShadeCase{cases[i].name, 0, false, 255, 255, 255, 255};
      ExpectRow(Row(100 + 200 * static_cast<int>(i)), expected);
    }
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
  }
}

TEST_F(SunLightTest, FacesDrawnOneByOneAreShadedAsTheGroupedOnes) {
  std::vector<ShadeCase> cases = ShadeCases();
  for (const ShadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = MakeRsm(VModel(c.shadeType, c.creased));
    RsmModel model;
    ASSERT_TRUE(model.LoadBytes(bytes.data(), bytes.size(), "game", white).Readable());
    model.straightDrawing = true;
    FrameContext frame = MorvicFrame();
    frame.look.sunLight = true;
    model.PrepareSunLight();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SunLightState state = BeginSunLight(WorldSun(TestLighting));
    model.Draw(0, 0, 200, 0, 0, 0, 1, 1, 1, frame);
    EndSunLight(state);
    ExpectRow(Row(400), c);
  }
}

TEST_F(SunLightTest, SecondGenerationModelsAreShadedByTheirShadeTypeAndGroups) {
  std::vector<ShadeCase> cases = ShadeCases();
  for (const ShadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RsmModel model;
    model.TakeRsm2(VModel2(c.shadeType, c.creased), "game", white);
    FrameContext frame = MorvicFrame();
    frame.look.sunLight = true;
    model.PrepareSunLight();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SunLightState state = BeginSunLight(WorldSun(TestLighting));
    // Not recentred: its top is at y = 50 of its own, drawn at the same height as the others.
    model.Draw(0, -50, 200, 0, 0, 0, 1, 1, 1, frame);
    EndSunLight(state);
    ExpectRow(Row(400), c);
  }
}

TEST_F(SunLightTest, TheSunStaysFixedInTheWorldWhenTheViewTurns) {
  // The same flat V seen from behind: the view turns half round about the vertical
  // and the light, set in the world's frame, turns with the world, so each wing
  // keeps the brightness it had (GL lights the back of a face as its front).
  std::vector<uint8_t> bytes = MakeRsm(VModel(1, false));
  RsmModel model;
  ASSERT_TRUE(model.LoadBytes(bytes.data(), bytes.size(), "game", white).Readable());
  FrameContext frame = MorvicFrame();
  frame.look.sunLight = true;
  model.PrepareSunLight();
  glRotatef(180, 0, 1, 0);
  SunLightState state = BeginSunLight(WorldSun(TestLighting));
  model.Draw(0, 0, -200, 0, 0, 0, 1, 1, 1, frame);
  EndSunLight(state);
  // Seen from behind, the left wing shows on the right.
  std::array<int, 4> row = Row(400);
  EXPECT_NEAR(row[0], Brightness(RightFacing), 4);
  EXPECT_NEAR(row[3], Brightness(LeftFacing), 4);
}

TEST_F(SunLightTest, TheLightLeavesTheStateAsItFoundIt) {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  GLint stackBefore = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &stackBefore);
  SunLightState state = BeginSunLight(ModelModeSun());
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));  // each lit drawing turns it on
  EndSunLight(state);
  GLint mode = 0, stackAfter = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &stackAfter);
  EXPECT_EQ(mode, GL_REPLACE);
  EXPECT_EQ(stackAfter, stackBefore);
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
}

}  // namespace
