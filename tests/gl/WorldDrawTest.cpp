// World drawing in both builds: what each draws, the matrix stack, and culling
// that never hides anything in view.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <random>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/map/World.h"
#include "viewer/shell/ViewerState.h"
#include "viewer/shell/ViewerWindow.h"

namespace {

// The frame a world is drawn in: the starting camera, the placement and the mirror.
void SetUpWorldFrame() {
  ResizeViewport(800, 600);
  glClearColor(1, 1, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_TEXTURE_2D);
  glLoadIdentity();
  gluLookAt(0, 0, 1, 0, 0, 0, 0, 1, 0);
  glTranslatef(0, -50, 0);
  glScalef(1, 1, -1);
}

std::vector<uint8_t> OneColour(int size, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < size * size; ++i) rgb.insert(rgb.end(), {r, g, b});
  return rgb;
}

RsmFileNode BoxNode(const std::string& name, const std::string& parent, RsmFloat3 low, RsmFloat3 high) {
  RsmFileNode node;
  node.name = name;
  node.parentName = parent;
  node.textureIndices = {0};
  AddBox(node, low, high);
  return node;
}

class WorldDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.Ready());
    game.Write("data/texture/red.bmp", MakeBmp24(4, 4, OneColour(4, 200, 30, 30)));
    game.Write("data/texture/green.bmp", MakeBmp24(4, 4, OneColour(4, 30, 160, 40)));
    game.Write("data/texture/blue.bmp", MakeBmp24(4, 4, OneColour(4, 40, 40, 210)));
  }

  void WriteModel(const std::string& name, const RsmFile& file) { game.Write("data/model/" + name, MakeRsm(file)); }

  void LoadWorld(const RswFile& file) {
    game.Write("data/test.rsw", MakeRsw(file));
    ScopedCurrentDirectory current(work.Path());
    world.Load(game.Path(), game.Path() + "\\data\\test.rsw", nullptr);
    world.PrepareDrawing();
  }

  int StackDepth() {
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
  }

  TestGlContext gl;
  TempDir game, work;
  World world;
};

RsmFile AnimatedCube() {
  RsmFile model;
  model.textures = {"red.bmp"};
  RsmFileNode node = BoxNode("cube", "", {-5, -5, -5}, {5, 5, 5});
  node.keys = {{0, 0, 0, 0, 1}, {1000, 0, 0.7071f, 0, 0.7071f}};
  model.nodes = {node};
  return model;
}

RswObject Placed(const std::string& name, float x, float y, float z) {
  RswObject object;
  object.modelName = name;
  object.position[0] = x;
  object.position[1] = y;
  object.position[2] = z;
  return object;
}

TEST_F(WorldDrawTest, OnlyTheDrawEverythingBuildDrawsWhatIsBehindTheCamera) {
  WriteModel("cube.rsm", AnimatedCube());
  RswFile file;
  // Scene z is mirrored: positive z lies ahead of the starting camera, negative z behind it.
  file.objects = {Placed("cube.rsm", 0, -50, 300), Placed("cube.rsm", 0, -50, -300)};
  LoadWorld(file);
  ASSERT_EQ(world.loadedFlags, (std::vector<uint8_t>{1}));

  SetUpWorldFrame();
  world.Draw(MorvicFrame());
  EXPECT_EQ(world.models[0].nodes[0].animClock, 100) << "the culling build draws the instance ahead only";
  world.models[0].nodes[0].animClock = 0;
  world.Draw(MorvicXFrame());
  EXPECT_EQ(world.models[0].nodes[0].animClock, 200) << "the other build draws both";
}

TEST_F(WorldDrawTest, InstancesOfModelsThatDidNotLoadLeaveTheStackBalanced) {
  WriteModel("cube.rsm", AnimatedCube());
  RswFile file;
  file.objects = {Placed("missing.rsm", 0, -50, 300), Placed("cube.rsm", 0, -50, 300), Placed("missing.rsm", 0, 0, 0)};
  LoadWorld(file);
  ASSERT_EQ(world.loadedFlags, (std::vector<uint8_t>{0, 1}));
  SetUpWorldFrame();
  int before = StackDepth();
  for (bool cull : {true, false}) {
    world.Draw(FrameOfBuild(cull));
    EXPECT_EQ(StackDepth(), before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// Static models of several shapes: a child node with its own position and
// rotation, scaled nodes, and a one-node model, placed all around the camera
// with turns and scales; the culled picture must equal the full one.
TEST_F(WorldDrawTest, CullingNeverHidesWhatIsInView) {
  RsmFile tower;
  tower.textures = {"red.bmp", "blue.bmp"};
  RsmFileNode base = BoxNode("base", "", {-10, 0, -10}, {10, 40, 10});
  RsmFileNode arm = BoxNode("arm", "base", {0, -2, -2}, {30, 2, 2});
  arm.textureIndices = {1};
  arm.position = {0, -20, 0};
  arm.rotAngle = 0.6f;
  arm.rotAxis = {0, 0, 1};
  arm.scale = {1.5f, 1, 1};
  tower.nodes = {base, arm};
  WriteModel("tower.rsm", tower);

  RsmFile crate;
  crate.textures = {"green.bmp"};
  crate.nodes = {BoxNode("crate", "", {0, 0, 0}, {12, 8, 6})};
  crate.nodes[0].offset = {3, 1, 0};
  WriteModel("crate.rsm", crate);

  RswFile file;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-400, 400), angle(0, 360), size(0.5f, 2.5f);
  for (int i = 0; i < 160; ++i) {
    RswObject object = Placed(i % 3 ? "crate.rsm" : "tower.rsm", spread(random), spread(random) * 0.2f - 40,
                              spread(random) + 150);
    object.rotation[0] = angle(random) * 0.1f;
    object.rotation[1] = angle(random);
    object.rotation[2] = angle(random) * 0.1f;
    object.scale[0] = size(random);
    object.scale[1] = size(random);
    object.scale[2] = size(random);
    file.objects.push_back(object);
  }
  LoadWorld(file);

  SetUpWorldFrame();
  world.Draw(MorvicXFrame());
  std::vector<uint8_t> everything = gl.ReadPixels();
  SetUpWorldFrame();
  world.Draw(MorvicFrame());
  std::vector<uint8_t> culled = gl.ReadPixels();
  size_t differing = 0;
  for (size_t i = 0; i < everything.size(); ++i) differing += everything[i] != culled[i];
  EXPECT_EQ(differing, 0u);
  // The scene really shows models (the test would prove nothing on a white picture).
  size_t coloured = 0;
  for (size_t i = 0; i < everything.size(); i += 3) coloured += everything[i + 1] < 200;
  EXPECT_GT(coloured, everything.size() / 3 / 50);
}

RsmFile Quad(const std::string& texture, float half) {
  RsmFile model;
  model.textures = {texture};
  RsmFileNode node;
  node.name = "quad";
  node.textureIndices = {0};
  AddTriangle(node, {-half, -half, 0}, {half, -half, 0}, {half, half, 0});
  AddTriangle(node, {-half, -half, 0}, {half, half, 0}, {-half, half, 0});
  model.nodes = {node};
  return model;
}

// Faces of many instances are drawn grouped per texture, but an added (TGA) face
// writes depth: a wall drawn before it shows through it, one drawn after it stays
// hidden behind it. The grouped picture must equal the one-by-one picture.
TEST_F(WorldDrawTest, AddedFacesKeepTheirPlaceAmongGroupedFaces) {
  std::vector<uint8_t> glow;
  for (int i = 0; i < 16; ++i) glow.insert(glow.end(), {0, 0, 150, 255});
  game.Write("data/texture/glow.tga", MakeTga(4, 4, 32, glow));
  WriteModel("glow.rsm", Quad("glow.tga", 10));
  WriteModel("red_wall.rsm", Quad("red.bmp", 30));
  WriteModel("green_wall.rsm", Quad("green.bmp", 30));
  WriteModel("blue_post.rsm", Quad("blue.bmp", 5));
  RswFile file;
  // In drawing order: a red wall behind the glow, the glow, a green wall just in front
  // of the red one (it covers the red wall, except behind the glow, where it stays
  // hidden), posts beside the glow that share no pixels with it, before and after it.
  file.objects = {Placed("blue_post.rsm", -60, -50, 150), Placed("red_wall.rsm", 0, -50, 140),
                  Placed("glow.rsm", 0, -50, 100),         Placed("green_wall.rsm", 0, -50, 139),
                  Placed("blue_post.rsm", 60, -50, 150)};
  LoadWorld(file);
  World straight;
  {
    ScopedCurrentDirectory current(work.Path());
    straight.Load(game.Path(), game.Path() + "\\data\\test.rsw", nullptr);
    straight.PrepareDrawing();
  }
  for (RsmModel& model : straight.models) model.straightDrawing = true;
  ASSERT_EQ(world.loadedFlags, (std::vector<uint8_t>{1, 1, 1, 1}));

  // Which model texture is bound, as (model, slot).
  auto boundIn = [](const World& drawn) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    for (size_t m = 0; m < drawn.models.size(); ++m)
      for (size_t t = 0; t < drawn.models[m].glTextures.size(); ++t)
        if (drawn.models[m].glTextures[t] == static_cast<uint32_t>(bound)) return std::make_pair(m, t);
    return std::make_pair(drawn.models.size(), size_t{0});
  };
  for (bool cull : {true, false}) {
    SCOPED_TRACE(cull ? "culling build" : "draw-everything build");
    SetUpWorldFrame();
    straight.Draw(FrameOfBuild(cull));
    std::vector<uint8_t> expected = gl.ReadPixels();
    auto expectedTexture = boundIn(straight);
    GLfloat expectedCoord[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, expectedCoord);

    SetUpWorldFrame();
    int before = StackDepth();
    world.Draw(FrameOfBuild(cull));
    std::vector<uint8_t> actual = gl.ReadPixels();
    EXPECT_EQ(StackDepth(), before);
    EXPECT_EQ(boundIn(world), expectedTexture);
    GLfloat actualCoord[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, actualCoord);
    EXPECT_EQ(actualCoord[0], expectedCoord[0]);
    EXPECT_EQ(actualCoord[1], expectedCoord[1]);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));

    // Through the glow shows the red wall, never the green one.
    const uint8_t* middle = &expected[(220 * 800 + 400) * 3];
    EXPECT_GT(middle[0], 150);
    EXPECT_LT(middle[1], 100);
    EXPECT_GT(middle[2], 100);
    size_t differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) differing += expected[i] != actual[i];
    EXPECT_EQ(differing, 0u);
  }
}

// Models that name one texture file share one texture, made once: the same name,
// the same blending, the same picture; other files and other spellings get their own.
TEST_F(WorldDrawTest, ModelsNamingOneFileShareItsTexture) {
  std::vector<uint8_t> glow;
  for (int i = 0; i < 16; ++i) glow.insert(glow.end(), {0, 0, 150, 255});
  game.Write("data/texture/glow.tga", MakeTga(4, 4, 32, glow));
  RsmFile first = Quad("red.bmp", 10), second = Quad("red.bmp", 10);
  first.textures = {"red.bmp", "glow.tga", "missing.bmp"};
  second.textures = {"glow.tga", "red.bmp", "missing.bmp", "RED.bmp"};
  WriteModel("first.rsm", first);
  WriteModel("second.rsm", second);
  RswFile file;
  file.objects = {Placed("first.rsm", -20, -50, 150), Placed("second.rsm", 20, -50, 150)};
  LoadWorld(file);
  ASSERT_EQ(world.loadedFlags, (std::vector<uint8_t>{1, 1}));
  const RsmModel& a = world.models[0];
  const RsmModel& b = world.models[1];
  ASSERT_EQ(a.glTextures.size(), 3u);
  ASSERT_EQ(b.glTextures.size(), 4u);
  EXPECT_EQ(b.glTextures[1], a.glTextures[0]);
  EXPECT_EQ(b.glTextures[0], a.glTextures[1]);
  EXPECT_EQ(b.glTextures[2], a.glTextures[2]);
  EXPECT_NE(b.glTextures[3], a.glTextures[0]);
  EXPECT_EQ(a.textureAlpha, (std::vector<uint8_t>{0, 1, 0}));
  EXPECT_EQ(b.textureAlpha, (std::vector<uint8_t>{1, 0, 0, 0}));

  // Both quads show red (slot 0 of the first, slot 1 of the second; the faces use slot 0,
  // so the second's is the glow: blue added onto the white background).
  SetUpWorldFrame();
  world.Draw(MorvicXFrame());
  std::vector<uint8_t> picture = gl.ReadPixels();
  size_t red = 0, other = 0;
  for (size_t i = 0; i < picture.size(); i += 3) {
    red += picture[i] > 150 && picture[i + 1] < 80 && picture[i + 2] < 80;
    other += picture[i] < 250 && !(picture[i] > 150 && picture[i + 1] < 80 && picture[i + 2] < 80);
  }
  EXPECT_GT(red, 1000u);
  EXPECT_EQ(other, 0u);
}

// Animated nodes may turn beyond their box: their reach is swept through every rotation.
TEST_F(WorldDrawTest, CullingKeepsAnimatedNodesAtEveryClock) {
  RsmFile windmill;
  windmill.textures = {"blue.bmp"};
  RsmFileNode hub = BoxNode("hub", "", {-2, -2, -2}, {2, 2, 2});
  RsmFileNode blade = BoxNode("blade", "hub", {0, -1, -1}, {80, 1, 1});
  blade.keys = {{0, 0, 0, 0, 1}, {500, 0, 0, 0.7071f, 0.7071f}, {1000, 0, 0, 1, 0}};
  windmill.nodes = {hub, blade};
  WriteModel("windmill.rsm", windmill);
  RswFile file;
  // Just beside the view on the left: only the blade's sweep reaches into it.
  file.objects = {Placed("windmill.rsm", -200, -50, 300), Placed("windmill.rsm", 220, -60, 250)};
  LoadWorld(file);
  for (int clock = 0; clock < 1000; clock += 100) {
    std::vector<uint8_t> pictures[2];
    for (int culled = 0; culled < 2; ++culled) {
      world.models[0].nodes[1].animClock = clock;
      SetUpWorldFrame();
      world.Draw(FrameOfBuild(culled == 1));
      pictures[culled] = gl.ReadPixels();
    }
    EXPECT_TRUE(pictures[0] == pictures[1]) << "clock " << clock;
  }
}

}  // namespace

namespace {

// What reaches OpenGL in order, read back in feedback mode: the ground's surfaces
// carry texture coordinate s = 7, the model's faces s of 0 or 1.
TEST_F(WorldDrawTest, TheGroundIsDrawnBeforeAnyModel) {
  WriteModel("cube.rsm", AnimatedCube());
  GndFile ground = FlatGnd(40, 40, {"green.bmp"});
  for (GroundSurface& surface : ground.surfaces)
    for (float& u : surface.u) u = 7;
  game.Write("data/flat.gnd", WriteGnd(ground));
  RswFile file;
  file.groundName = "flat.gnd";
  file.objects = {Placed("cube.rsm", 0, -50, 100), Placed("cube.rsm", 10, -50, 120)};
  LoadWorld(file);

  for (bool cull : {true, false}) {
    SetUpWorldFrame();
    std::vector<GLfloat> feedback(200000);
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D_COLOR_TEXTURE, feedback.data());
    glRenderMode(GL_FEEDBACK);
    world.Draw(FrameOfBuild(cull));
    GLint used = glRenderMode(GL_RENDER);
    ASSERT_GT(used, 0);
    // Each vertex: x, y, z, colour (4), texture coordinate (4).
    int groundVertices = 0, modelVertices = 0, groundAfterModel = 0;
    for (GLint i = 0; i < used;) {
      GLint token = static_cast<GLint>(feedback[i++]);
      GLint count = token == GL_POLYGON_TOKEN ? static_cast<GLint>(feedback[i++])
                    : token == GL_PASS_THROUGH_TOKEN ? 0
                    : (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) ? 2 : 1;
      if (token == GL_PASS_THROUGH_TOKEN) {
        ++i;
        continue;
      }
      for (GLint v = 0; v < count; ++v, i += 11) {
        bool isGround = feedback[i + 7] > 6.5f;
        if (isGround) {
          ++groundVertices;
          groundAfterModel += modelVertices > 0;
        } else {
          ++modelVertices;
        }
      }
    }
    EXPECT_GT(groundVertices, 0);
    EXPECT_GT(modelVertices, 0);
    EXPECT_EQ(groundAfterModel, 0) << (cull ? "culling build" : "draw-everything build");
  }
}

}  // namespace
