// Drawing second-generation models in a real GL context: node transforms made
// from keys played in time, texture animations, and the placement in a world.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gamedata/writers/Rsm2Writer.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/gl/RsmGlSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/map/World.h"
#include "viewer/model/RsmModel.h"

namespace {

class Rsm2DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.Ready());
    OrthoView();
  }
  TestGlContext gl;
};

void ExpectNear(Vec3 actual, Vec3 expected, const char* what, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

Rsm2NodeData TriangleNode(const std::string& name, const std::string& parent, int32_t parentIndex, Vec3 first) {
  Rsm2NodeData node;
  node.name = name;
  node.parentName = parent;
  node.parent = parentIndex;
  node.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  node.textureIndices = {0};
  node.vertices = {first, {first.x, first.y, first.z + 1}, {first.x, first.y + 1, first.z}};
  node.texCoords = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}};
  Rsm2Face face;
  face.vertexIds = {0, 1, 2};
  face.texCoordIds = {0, 1, 2};
  face.smoothGroups = {0};
  node.faces = {face};
  return node;
}

// 30 frames a second over 60 frames. The root stands at (10, 0, 0) and turns
// about z from no turn at frame 0 to half a turn at frame 60 (slerp: 3 degrees a
// frame). Its child has position keys (4, 0, 0) at frame 15 and (4, 6, 0) at 45,
// relative to the root. The first vertices: the root's (2, 0, 0), the child's (1, 0, 0).
Rsm2Data TurningTree() {
  Rsm2Data model;
  model.version = {2, 3};
  model.animationLength = 60;
  model.framesPerSecond = 30;
  model.textureNames = {"t.bmp"};
  model.rootNames = {"root"};
  Rsm2NodeData root = TriangleNode("root", "", -1, {2, 0, 0});
  root.position = {10, 0, 0};
  root.rotKeys = {{0, 0, 0, 0, 1}, {60, 0, 0, 1, 0}};
  Rsm2NodeData child = TriangleNode("child", "root", 0, {1, 0, 0});
  child.position = {99, 99, 99};  // the keys stand in for it
  child.posKeys = {{15, {4, 0, 0}, 10}, {45, {4, 6, 0}, 10}};
  model.nodes = {root, child};
  return model;
}

// Worked by hand: root corner = (10, 0, 0) + Rz(a) (2, 0, 0); child corner =
// (10, 0, 0) + Rz(a) ((1, 0, 0) + key position). The model's y flip and the
// placement's mirror cancel, so an unplaced model shows these as they are.
struct Moment {
  double seconds;
  Vec3 root, child;
};
const Moment Moments[] = {
    {0.0, {12, 0, 0}, {15, 0, 0}},                             // frame 0: before the first position key
    {0.5, {11.41421f, 1.41421f, 0}, {13.53553f, 3.53553f, 0}},  // frame 15: 45 degrees
    {1.0, {10, 2, 0}, {7, 5, 0}},                              // frame 30: 90 degrees, halfway between keys
    {1.75, {8.15224f, 0.76537f, 0}, {3.08450f, -3.62986f, 0}},  // frame 52.5: 157.5 degrees, after the last key
    {2.5, {11.41421f, 1.41421f, 0}, {13.53553f, 3.53553f, 0}},  // frame 75 loops to 15
};

TEST_F(Rsm2DrawTest, NodeTreeFollowsParentRotationAndChildPositionKeysInTime) {
  RsmModel model;
  model.TakeRsm2(TurningTree(), "game", NoGlTextureMaker());
  for (const Moment& moment : Moments) {
    SCOPED_TRACE(moment.seconds);
    const FrameContext modelFrame = MorvicFrame(moment.seconds);
    auto polygons = Feedback([&] { model.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, modelFrame); });
    ASSERT_EQ(polygons.size(), 2u);
    ExpectNear(polygons[0][0].eye, moment.root, "root");
    ExpectNear(polygons[1][0].eye, moment.child, "child");
  }
  // The time is the draw's only input: drawing twice at one time draws the same.
  const FrameContext modelFrame = MorvicFrame(1.0);
  auto again = Feedback([&] { model.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, modelFrame); });
  ExpectNear(again[1][0].eye, {7, 5, 0}, "child again");
}

TEST_F(Rsm2DrawTest, PlacedInAWorldTheTreeIsMovedTurnedAndScaledWithoutRecentring) {
  // A world file of the older kind naming the model's file, read as the viewer reads it.
  TempDir game, work;
  game.Write("data/model/tree.rsm2", WriteRsm2(TurningTree()));
  RswFile file;
  RswObject object;
  object.modelName = "TREE.RSM2";
  object.position[0] = 100;
  object.position[1] = 20;
  object.position[2] = -30;
  object.rotation[1] = 90;
  object.scale[0] = object.scale[1] = object.scale[2] = 2;
  file.objects = {object};
  game.Write("data/test.rsw", MakeRsw(file));
  World world;
  {
    ScopedCurrentDirectory current(work.Path());
    world.Load(game.Path(), game.Path() + "\\data\\test.rsw", nullptr, NoGlTextureMaker());
    world.PrepareDrawing();
  }
  ASSERT_EQ(world.loadedFlags, std::vector<uint8_t>{1});
  ASSERT_TRUE(world.models[0].IsSecondGeneration());

  // Translate (x, -y, z), turn 90 degrees about y, scale by 2 (the y flips cancel):
  // a point n of the model lands on (100 + 2 n.z, -20 + 2 n.y, -30 - 2 n.x).
  auto placed = [](Vec3 n) { return Vec3{100 + 2 * n.z, -20 + 2 * n.y, -30 - 2 * n.x}; };
  for (bool cull : {false, true}) {
    for (const Moment& moment : Moments) {
      SCOPED_TRACE(moment.seconds);
      auto polygons = Feedback([&] { world.Draw(FrameOfBuild(cull, moment.seconds)); });
      ASSERT_EQ(polygons.size(), 2u) << "culled " << cull;
      ExpectNear(polygons[0][0].eye, placed(moment.root), "root", 2e-3f);
      ExpectNear(polygons[1][0].eye, placed(moment.child), "child", 2e-3f);
    }
  }
}

TEST_F(Rsm2DrawTest, WithoutKeysEachNodeStandsAtItsOwnMatrixAndPosition) {
  // The parent turns a quarter about z (stored rows act on row vectors: x goes to
  // y) and stands at (5, 5, 0); the child's own matrix doubles x and it stands at
  // (1, 2, 3). Each node's vertices go through its own matrix and position alone.
  Rsm2Data model;
  model.version = {2, 2};
  model.textureNames = {"t.bmp"};
  Rsm2NodeData parent = TriangleNode("p", "", -1, {1, 0, 0});
  parent.matrix = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  parent.position = {5, 5, 0};
  Rsm2NodeData child = TriangleNode("c", "p", 0, {1, 1, 0});
  child.matrix = {2, 0, 0, 0, 1, 0, 0, 0, 1};
  child.position = {1, 2, 3};
  model.nodes = {parent, child};
  RsmModel drawn;
  drawn.TakeRsm2(model, "game", NoGlTextureMaker());
  auto polygons = Feedback([&] { drawn.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, MorvicFrame()); });
  ASSERT_EQ(polygons.size(), 2u);
  ExpectNear(polygons[0][0].eye, {5, 6, 0}, "parent: (1, 0, 0) turned to (0, 1, 0)");
  ExpectNear(polygons[1][0].eye, {3, 3, 3}, "child: (1, 1, 0) doubled in x");
  ExpectNear(polygons[1][2].eye, {3, 3, 4}, "child's second corner, sent last");
}

TEST_F(Rsm2DrawTest, KeysBeforeTheFirstAndAfterTheLastHoldTheirEnds) {
  // Scale keys from (1, 1, 1) at frame 10 to (3, 3, 3) at frame 20, over 40 frames.
  Rsm2Data model = TurningTree();
  model.animationLength = 40;
  model.nodes.resize(1);
  model.nodes[0].rotKeys.clear();
  model.nodes[0].position = {};
  model.nodes[0].scaleKeys = {{10, {1, 1, 1}, 0}, {20, {3, 3, 3}, 0}};
  RsmModel drawn;
  drawn.TakeRsm2(model, "game", NoGlTextureMaker());
  struct Case {
    double seconds;
    float x;
  };
  for (const Case& c : {Case{0, 2}, Case{0.5, 4}, Case{1.0, 6}, Case{1.2, 6}}) {
    const FrameContext drawnFrame = MorvicFrame(c.seconds);
    auto polygons = Feedback([&] { drawn.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, drawnFrame); });
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_NEAR(polygons[0][0].eye.x, c.x, 1e-4) << c.seconds;
  }
}

TEST_F(Rsm2DrawTest, TextureAnimationsMoveTheCoordinatesOfTheTextureTheyName) {
  Rsm2Data model = TurningTree();
  model.nodes.resize(1);
  model.nodes[0].rotKeys.clear();
  // The U offset runs from 0 at frame 0 to 0.5 at frame 30; V scale is 2 throughout.
  Rsm2TextureAnimation moving;
  moving.textureId = 0;
  moving.channels = {{int32_t(Rsm2TextureChannelType::UOffset), {{0, 0}, {30, 0.5f}}},
                     {int32_t(Rsm2TextureChannelType::VScale), {{0, 2}}}};
  model.nodes[0].textureAnimations = {moving};
  // A second face on a texture no animation names keeps its coordinates.
  model.nodes[0].textureIndices = {0, 0};
  Rsm2Face other = model.nodes[0].faces[0];
  other.textureId = 1;
  model.nodes[0].faces.push_back(other);
  RsmModel drawn;
  // A complete texture, enabled as the viewer draws: GL transforms the coordinates of units in use.
  drawn.TakeRsm2(model, "game", SolidTextureMaker({{"t.bmp", {255, 255, 255, 255}}}));
  const FrameContext drawnFrame = MorvicFrame(0.5);  // frame 15
  glEnable(GL_TEXTURE_2D);
  auto polygons = Feedback([&] { drawn.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, drawnFrame); });
  ASSERT_EQ(polygons.size(), 2u);
  // Corners are sent 0, 2, 1: texture coordinates (0, 0), (0, 1), (1, 0).
  const float animated[3][2] = {{0.25f, 0}, {0.25f, 2}, {1.25f, 0}};
  const float still[3][2] = {{0, 0}, {0, 1}, {1, 0}};
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(polygons[0][c].s, animated[c][0], 1e-4) << c;
    EXPECT_NEAR(polygons[0][c].t, animated[c][1], 1e-4) << c;
    EXPECT_NEAR(polygons[1][c].s, still[c][0], 1e-4) << c;
    EXPECT_NEAR(polygons[1][c].t, still[c][1], 1e-4) << c;
  }
  // The texture matrix is left as it was found.
  GLfloat m[16];
  glGetFloatv(GL_TEXTURE_MATRIX, m);
  EXPECT_EQ(m[12], 0.0f);
}

TEST_F(Rsm2DrawTest, ReachCoversEveryVertexAsDrawnOverTheAnimation) {
  RsmModel model;
  model.TakeRsm2(TurningTree(), "game", NoGlTextureMaker());
  ModelReach reach = ComputeModelReach(model);
  ASSERT_FALSE(reach.empty);
  for (double seconds = 0; seconds < 2; seconds += 0.05) {
    const FrameContext modelFrame = MorvicFrame(seconds);
    auto polygons = Feedback([&] { model.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, modelFrame); });
    for (const auto& polygon : polygons)
      for (const FedVertex& v : polygon) {
        // The reach is before the placement's y mirror.
        Vec3 p{v.eye.x, -v.eye.y, v.eye.z};
        EXPECT_GE(p.x, reach.min.x - 1e-3f) << seconds;
        EXPECT_LE(p.x, reach.max.x + 1e-3f) << seconds;
        EXPECT_GE(p.y, reach.min.y - 1e-3f) << seconds;
        EXPECT_LE(p.y, reach.max.y + 1e-3f) << seconds;
        EXPECT_GE(p.z, reach.min.z - 1e-3f) << seconds;
        EXPECT_LE(p.z, reach.max.z + 1e-3f) << seconds;
      }
  }
  // Alone, the model is moved so its box is centred in x and z with its top at y = 0.
  Vec3 at = model.ShownAlonePosition();
  EXPECT_NEAR(at.x, -(reach.min.x + reach.max.x) / 2, 1e-3);
  EXPECT_NEAR(at.z, -(reach.min.z + reach.max.z) / 2, 1e-3);
  EXPECT_NEAR(at.y, -reach.max.y, 1e-3);
}

}  // namespace

namespace {

// Records no writer would make, as a damaged file can still give them: each draws
// what it validly holds, and leaves the matrix stacks as it found them.
TEST_F(Rsm2DrawTest, DamagedRecordsDrawWhatTheyValidlyHold) {
  struct Case {
    const char* what;
    void (*damage)(Rsm2Data&);
    size_t polygons;
  };
  const Case cases[] = {
      {"face naming a missing vertex", [](Rsm2Data& m) { m.nodes[1].faces[0].vertexIds[2] = 3; }, 1},
      {"face naming a missing texture coordinate", [](Rsm2Data& m) { m.nodes[0].faces[0].texCoordIds[0] = 900; }, 1},
      {"texture slot and index outside their lists",
       [](Rsm2Data& m) {
         m.nodes[0].faces[0].textureId = 7;
         m.nodes[1].textureIndices = {-1};
       },
       2},
      {"parent index outside the nodes", [](Rsm2Data& m) { m.nodes[1].parent = 40; }, 2},
      {"keys out of order and equal frames",
       [](Rsm2Data& m) {
         m.nodes[0].rotKeys = {{50, 0, 0, 1, 0}, {10, 0, 0, 0, 1}, {10, 0, 0, 0, 0}};
         m.nodes[1].posKeys = {{30, {1, 1, 1}, 0}, {30, {2, 2, 2}, 0}};
       },
       2},
      {"texture animation naming no slot, with an unknown channel",
       [](Rsm2Data& m) {
         m.nodes[0].textureAnimations = {{5, {{0, {{0, 1}}}}}, {0, {{9, {{0, 1}}}, {4, {}}}}};
       },
       2},
      {"no frame rate, a negative length, non-finite values",
       [](Rsm2Data& m) {
         m.framesPerSecond = std::nanf("");
         m.animationLength = -5;
         m.nodes[0].matrix[4] = INFINITY;
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rsm2Data record = TurningTree();
    c.damage(record);
    RsmModel model;
    model.TakeRsm2(record, "game", NoGlTextureMaker());
    ComputeModelReach(model);
    GLint before = 0, after = 0, textureBefore = 0, textureAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &textureBefore);
    for (double seconds : {0.0, 0.7, 1e30, -3.0}) {
      const FrameContext modelFrame = MorvicFrame(seconds);
      EXPECT_EQ(Feedback([&] { model.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, modelFrame); }).size(), c.polygons) << seconds;
    }
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &textureAfter);
    EXPECT_EQ(after, before);
    EXPECT_EQ(textureAfter, textureBefore);
  }
}

}  // namespace
