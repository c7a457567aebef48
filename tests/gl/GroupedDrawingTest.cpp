// The grouped drawing (vertex arrays, one bind per texture or per run of faces)
// against the one-by-one drawing: the same pictures, frame after frame, the same
// animation clocks and the same GL state left behind. Over the demo data, which has
// walls, colour-keyed and added textures and rotation keys.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/camera/Frustum.h"
#include "viewer/map/InstanceBounds.h"
#include "viewer/map/World.h"
#include "viewer/shell/ViewerWindow.h"

namespace {

struct CameraPlace {
  const char* name;
  float eye[3], at[3], up[3];
};

// The starting camera, a look over the scene, and the ground from above.
const CameraPlace Cameras[] = {
    {"start", {0, 0, 1}, {0, 0, 0}, {0, 1, 0}},
    {"over", {0, 250, 400}, {0, 0, -300}, {0, 1, 0}},
    {"above", {0, 600, 0}, {0, 0, 0}, {0, 0, -1}},
};

// The frame the viewer sets up for ground and world mode, fog included.
void BeginFrame(const CameraPlace& camera, float modelDistance = 0) {
  ResizeViewport(800, 600);
  glClearColor(1, 1, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  const GLfloat fogColour[4] = {1, 1, 1, 1};
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogfv(GL_FOG_COLOR, fogColour);
  glFogf(GL_FOG_DENSITY, 0.002f);
  glEnable(GL_FOG);
  glLoadIdentity();
  gluLookAt(camera.eye[0], camera.eye[1], camera.eye[2], camera.at[0], camera.at[1], camera.at[2], camera.up[0],
            camera.up[1], camera.up[2]);
  if (modelDistance != 0) glTranslatef(0, 0, -modelDistance);
  else glTranslatef(0, -50, 0);
  glScalef(1, 1, -1);
}

class GroupedDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.Ready());
    std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-demo-data '" + folder.Path() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  size_t DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t differing = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
      if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++differing;
    return differing;
  }

  // Pixels that differ where no two of the ground's quads tie in depth. Quads of one
  // texture are drawn together, so where two quads meet the same depth (often, with
  // a 16-bit depth buffer) the one drawn last differs. Counted by drawing the ground
  // again over the depth it left, untextured, each fragment at that very depth adding
  // one step of red.
  size_t DifferingPixelsOutsideTies(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Ground& ground) {
    glClear(GL_COLOR_BUFFER_BIT);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthFunc(GL_EQUAL);
    glDepthMask(GL_FALSE);
    glColor3ub(1, 0, 0);
    ground.DrawStraight();
    glPopAttrib();
    glColor3ub(255, 255, 255);
    std::vector<uint8_t> ties = context.ReadPixels();
    size_t differing = 0, tied = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size() && i + 2 < ties.size(); i += 3) {
      if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
      if (ties[i] >= 2) ++tied;
      else ++differing;
    }
    RecordProperty("tiedDifferingPixels", static_cast<int>(tied));
    return differing;
  }

  // One frame from a camera in each drawing: the two pictures.
  // The grouped world's frame hands its triangles to pacer when one is given.
  std::pair<std::vector<uint8_t>, std::vector<uint8_t>> DrawBoth(World& straight, World& grouped, bool cull,
                                                                 const CameraPlace& camera,
                                                                 SubmissionPacer* pacer = nullptr) {
    BeginFrame(camera);
    straight.Draw(FrameOfBuild(cull));
    std::vector<uint8_t> expected = context.ReadPixels();
    BeginFrame(camera);
    FrameContext frame = FrameOfBuild(cull);
    frame.pacer = pacer;
    grouped.Draw(frame);
    return {expected, context.ReadPixels()};
  }

  // A picture with anything but the background in it.
  bool ShowsSomething(const std::vector<uint8_t>& rgb) {
    for (uint8_t value : rgb)
      if (value != 255) return true;
    return false;
  }

  // The world at path twice: straight, drawn face by face and quad by quad, and grouped, its tiles built.
  void LoadBoth(const std::string& path, World& straight, World& grouped) {
    straight.Load(folder.Path(), path, nullptr);
    grouped.Load(folder.Path(), path, nullptr);
    straight.ground.straightDrawing = true;
    for (RsmModel& model : straight.models) model.straightDrawing = true;
    grouped.PrepareDrawing();
  }

  TestGlContext context;
  TempDir folder;
};

TEST_F(GroupedDrawingTest, GroundPicturesAndCountsMatch) {
  for (const char* name : {"data\\highlands.gnd", "data\\meadow.gnd", "data\\ruins.gnd"}) {
    Ground straight, grouped;
    straight.Load(folder.Path(), folder.Path() + "\\" + name);
    grouped.Load(folder.Path(), folder.Path() + "\\" + name);
    straight.straightDrawing = true;
    grouped.straightDrawing = false;
    grouped.PrepareDrawing();
    for (const CameraPlace& camera : Cameras) {
      SCOPED_TRACE(std::string(name) + " from " + camera.name);
      BeginFrame(camera);
      GroundDrawStats one = straight.DrawCounted(MorvicFrame());
      GLint straightTexture = 0;
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &straightTexture);
      size_t straightIndex = std::find(straight.textureIds.begin(), straight.textureIds.end(),
                                       static_cast<uint32_t>(straightTexture)) - straight.textureIds.begin();
      GLfloat straightCoord[4];
      glGetFloatv(GL_CURRENT_TEXTURE_COORDS, straightCoord);
      std::vector<uint8_t> expected = context.ReadPixels();

      BeginFrame(camera);
      GroundDrawStats two = grouped.DrawCounted(MorvicFrame());
      GLint groupedTexture = 0;
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &groupedTexture);
      size_t groupedIndex = std::find(grouped.textureIds.begin(), grouped.textureIds.end(),
                                      static_cast<uint32_t>(groupedTexture)) - grouped.textureIds.begin();
      GLfloat groupedCoord[4];
      glGetFloatv(GL_CURRENT_TEXTURE_COORDS, groupedCoord);
      std::vector<uint8_t> actual = context.ReadPixels();

      EXPECT_TRUE(ShowsSomething(expected));
      EXPECT_EQ(DifferingPixelsOutsideTies(expected, actual, grouped), 0u);
      EXPECT_EQ(one.cellsTested, two.cellsTested);
      EXPECT_EQ(one.cellsVisible, two.cellsVisible);
      EXPECT_EQ(one.surfacesDrawn, two.surfacesDrawn);
      EXPECT_EQ(straightIndex, groupedIndex);  // the loads made textures of their own
      EXPECT_EQ(straightCoord[0], groupedCoord[0]);
      EXPECT_EQ(straightCoord[1], groupedCoord[1]);
    }
  }
}

// The grouped drawing settles most cells by square blocks of them: the cells it draws
// must be exactly those the one-by-one drawing tests in, whatever the camera, on a
// ground whose sides are no multiple of the block, with steep heights and heights
// that are not numbers.
TEST_F(GroupedDrawingTest, CellsSettledByBlocksAreTheCellsTestedOneByOne) {
  GndFile file;
  file.width = 37;
  file.height = 29;
  file.textures = {"a.bmp", "b.bmp"};
  file.surfaces = {WholeTextureSurface(0), WholeTextureSurface(1)};
  std::mt19937 random(11);
  std::uniform_real_distribution<float> heights(-60, 60);
  for (int32_t i = 0; i < file.width * file.height; ++i) {
    float h = heights(random) * (i % 13 == 0 ? 20 : 1);
    if (i == 200) h = NAN;
    if (i == 300) h = INFINITY;
    file.cells.push_back(MakeGroundCell(h, h + 3, h - 2, h, i % 2, i % 3 ? 1 : -1, i % 5 ? 0 : -1));
  }
  std::vector<uint8_t> bytes = WriteGnd(file);
  Ground straight, grouped;
  straight.LoadBytes(bytes.data(), bytes.size(), folder.Path(), GlTextureMaker());
  grouped.LoadBytes(bytes.data(), bytes.size(), folder.Path(), GlTextureMaker());
  straight.straightDrawing = true;
  grouped.PrepareDrawing();
  std::uniform_real_distribution<float> place(-400, 400), up(-100, 600);
  int someVisible = 0, someHidden = 0;
  for (int view = 0; view < 200; ++view) {
    CameraPlace camera{"random", {place(random), up(random), place(random)}, {place(random), 0, place(random)}, {0, 1, 0}};
    SCOPED_TRACE("view " + std::to_string(view));
    BeginFrame(camera);
    GroundDrawStats one = straight.DrawCounted(MorvicFrame());
    GroundDrawStats two = grouped.DrawCounted(MorvicFrame());
    EXPECT_EQ(one.cellsTested, two.cellsTested);
    EXPECT_EQ(one.cellsVisible, two.cellsVisible);
    EXPECT_EQ(one.surfacesDrawn, two.surfacesDrawn);
    someVisible += one.cellsVisible > 0;
    someHidden += one.cellsVisible < one.cellsTested;
  }
  EXPECT_GT(someVisible, 50);
  EXPECT_GT(someHidden, 50);
}

// The windmill's sails turn by rotation keys; the crystal's glow is added (TGA).
TEST_F(GroupedDrawingTest, AnimatedAndBlendedModelsMatchFrameAfterFrame) {
  for (const char* name : {"village\\windmill.rsm", "ruins\\crystal.rsm", "nature\\tree\\oak.rsm"}) {
    std::string path = folder.Path() + "\\data\\model\\" + name;
    RsmModel straight, grouped;
    ASSERT_TRUE(straight.Load(folder.Path(), path));
    ASSERT_TRUE(grouped.Load(folder.Path(), path));
    straight.straightDrawing = true;
    grouped.straightDrawing = false;
    grouped.PrepareDrawing();
    for (int frame = 0; frame < 5; ++frame) {
      SCOPED_TRACE(std::string(name) + " frame " + std::to_string(frame));
      BeginFrame(Cameras[0], 60);
      straight.Draw(0, 0, 0, 0, 30.0f * frame, 0, 1, 1, 1, MorvicFrame());
      GLfloat straightNormal[4], straightCoord[4];
      glGetFloatv(GL_CURRENT_NORMAL, straightNormal);
      glGetFloatv(GL_CURRENT_TEXTURE_COORDS, straightCoord);
      std::vector<uint8_t> expected = context.ReadPixels();

      BeginFrame(Cameras[0], 60);
      grouped.Draw(0, 0, 0, 0, 30.0f * frame, 0, 1, 1, 1, MorvicFrame());
      GLfloat groupedNormal[4], groupedCoord[4];
      glGetFloatv(GL_CURRENT_NORMAL, groupedNormal);
      glGetFloatv(GL_CURRENT_TEXTURE_COORDS, groupedCoord);
      std::vector<uint8_t> actual = context.ReadPixels();

      EXPECT_TRUE(ShowsSomething(expected));
      EXPECT_EQ(DifferingPixels(expected, actual), 0u);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(straightNormal[k], groupedNormal[k]);
      EXPECT_EQ(straightCoord[0], groupedCoord[0]);
      EXPECT_EQ(straightCoord[1], groupedCoord[1]);
      EXPECT_FALSE(glIsEnabled(GL_BLEND));
      EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
      for (size_t n = 0; n < straight.nodes.size(); ++n) EXPECT_EQ(straight.nodes[n].animClock, grouped.nodes[n].animClock);
    }
  }
}

TEST_F(GroupedDrawingTest, WorldsMatchInBothBuildsFrameAfterFrame) {
  for (const char* name : {"data\\meadow.rsw", "data\\ruins.rsw"}) {
    for (bool cull : {true, false}) {
      World straight, grouped;
      straight.Load(folder.Path(), folder.Path() + "\\" + name, nullptr);
      grouped.Load(folder.Path(), folder.Path() + "\\" + name, nullptr);
      straight.ground.straightDrawing = true;
      grouped.ground.straightDrawing = false;
      for (RsmModel& model : straight.models) model.straightDrawing = true;
      for (RsmModel& model : grouped.models) model.straightDrawing = false;
      grouped.PrepareDrawing();
      for (const CameraPlace& camera : Cameras) {
        SCOPED_TRACE(std::string(name) + (cull ? " culled" : " all") + " from " + camera.name);
        auto [expected, actual] = DrawBoth(straight, grouped, cull, camera);
        EXPECT_TRUE(ShowsSomething(expected));
        // Models keep their faces' order: only ties of the ground can differ.
        EXPECT_EQ(DifferingPixelsOutsideTies(expected, actual, grouped.ground), 0u);
        for (size_t m = 0; m < straight.models.size(); ++m)
          for (size_t n = 0; n < straight.models[m].nodes.size(); ++n)
            EXPECT_EQ(straight.models[m].nodes[n].animClock, grouped.models[m].nodes[n].animClock);
      }
    }
  }
}

// A world over the meadow's ground whose instances take turns: static houses, trees
// and barrels, the windmill (rotation keys) and the ruins' crystal (added faces),
// so static instances come before and after animated and added ones, on every
// side of tile borders.
std::string WriteMixedWorld(const TempDir& folder, int count, uint32_t seed, bool animated = true) {
  // The windmill last, so a world without it takes the others in the same turns.
  const char* const models[] = {"village\\house.rsm", "nature\\tree\\oak.rsm",     "ruins\\crystal.rsm",
                                "village\\props\\barrel.rsm", "nature\\tree\\pine.rsm", "ruins\\pillar.rsm",
                                "village\\windmill.rsm"};
  const size_t kinds = std::size(models) - (animated ? 0 : 1);
  RswFile world;
  world.groundName = "meadow.gnd";
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> spread(-400, 400), turn(0, 360), size(0.6f, 1.4f);
  for (int i = 0; i < count; ++i) {
    RswObject object;
    object.modelName = models[static_cast<size_t>(i) % kinds];
    object.position[0] = spread(random);
    object.position[2] = spread(random);
    object.rotation[1] = turn(random);
    object.scale[0] = object.scale[1] = object.scale[2] = size(random);
    world.objects.push_back(object);
  }
  const std::string name = "data\\mixed" + std::to_string(seed) + ".rsw";
  folder.Write("data/mixed" + std::to_string(seed) + ".rsw", MakeRsw(world));
  return folder.Path() + "\\" + name;
}

TEST_F(GroupedDrawingTest, AnimatedAndStaticInstancesMixedMatchFrameAfterFrame) {
  const std::string path = WriteMixedWorld(folder, 140, 7);
  for (bool cull : {true, false}) {
    World straight, grouped;
    LoadBoth(path, straight, grouped);
    ASSERT_TRUE(grouped.staticBatches.Available());
    // Handed to the driver in many parts: flushes between the ground's textures, the
    // tiles' groups and the face batch's runs change nothing.
    SubmissionPacer pacer;
    pacer.every = 50;
    size_t statics = 0;
    for (size_t i = 0; i < grouped.instances.size(); ++i) statics += grouped.staticBatches.IsStatic(i);
    EXPECT_GT(statics, 80u);  // houses, trees, barrels and pillars
    EXPECT_LT(statics, grouped.instances.size());  // not the windmills nor the crystals
    for (int frame = 0; frame < 4; ++frame) {
      for (const CameraPlace& camera : Cameras) {
        SCOPED_TRACE(std::string(cull ? "culled" : "all") + " from " + camera.name + ", frame " +
                     std::to_string(frame));
        auto [expected, actual] = DrawBoth(straight, grouped, cull, camera, &pacer);
        EXPECT_TRUE(ShowsSomething(expected));
        EXPECT_EQ(DifferingPixelsOutsideTies(expected, actual, grouped.ground), 0u);
        EXPECT_GT(pacer.Flushes(), 10);
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        for (size_t m = 0; m < straight.models.size(); ++m)
          for (size_t n = 0; n < straight.models[m].nodes.size(); ++n)
            EXPECT_EQ(straight.models[m].nodes[n].animClock, grouped.models[m].nodes[n].animClock);
      }
    }
  }
}

// Both builds draw the same picture of what can be seen: the instances left out of
// the tiles for an added face are chosen by what is in view in either. (Animated
// models are left out: their shared clock moves once per instance drawn, so the
// builds show them at other moments.)
TEST_F(GroupedDrawingTest, BothBuildsGiveTheSamePictureOfAWorldWithAddedFaces) {
  const std::string path = WriteMixedWorld(folder, 140, 7, false);
  World culled, all;
  culled.Load(folder.Path(), path, nullptr);
  all.Load(folder.Path(), path, nullptr);
  culled.PrepareDrawing();
  all.PrepareDrawing();
  for (int frame = 0; frame < 2; ++frame) {
    for (const CameraPlace& camera : Cameras) {
      SCOPED_TRACE(std::string(camera.name) + ", frame " + std::to_string(frame));
      BeginFrame(camera);
      culled.Draw(MorvicFrame());
      std::vector<uint8_t> morvic = context.ReadPixels();
      BeginFrame(camera);
      all.Draw(MorvicXFrame());
      std::vector<uint8_t> morvicX = context.ReadPixels();
      EXPECT_EQ(DifferingPixels(morvic, morvicX), 0u);
    }
  }
}

// Tiles on the edge of the view volume: every static instance lies in exactly one
// tile, whose box holds its own, so a tile is drawn whenever the instance's own test
// would draw it; and the picture is the one drawn instance by instance.
TEST_F(GroupedDrawingTest, InstancesAcrossTileBordersAreDrawnOnceAndNeverLost) {
  const std::string path = WriteMixedWorld(folder, 400, 11);
  World straight, grouped;
  LoadBoth(path, straight, grouped);
  ASSERT_GT(grouped.staticBatches.TileCount(), 4u);

  std::vector<int> inTile(grouped.staticBatches.TileCount(), 0);
  for (size_t i = 0; i < grouped.instances.size(); ++i) {
    if (!grouped.staticBatches.IsStatic(i)) continue;
    const int32_t tile = grouped.staticBatches.TileOf(i);
    ASSERT_GE(tile, 0);
    ++inTile[static_cast<size_t>(tile)];
    Vec3 center, half;
    ASSERT_TRUE(grouped.staticBatches.TileBox(static_cast<size_t>(tile), center, half));
    const InstanceBox box = ComputeInstanceBox(grouped.modelReaches[static_cast<size_t>(grouped.instances[i].modelIndex)],
                                               grouped.instances[i]);
    for (int axis = 0; axis < 3; ++axis) {
      const float c[3] = {center.x, center.y, center.z}, h[3] = {half.x, half.y, half.z};
      const float bc[3] = {box.center.x, box.center.y, box.center.z}, bh[3] = {box.halfExtent.x, box.halfExtent.y,
                                                                               box.halfExtent.z};
      EXPECT_LE(c[axis] - h[axis], bc[axis] - bh[axis] + 1e-3f);
      EXPECT_GE(c[axis] + h[axis], bc[axis] + bh[axis] - 1e-3f);
    }
  }
  size_t tilesUsed = 0;
  for (int count : inTile) tilesUsed += count > 0;
  EXPECT_GT(tilesUsed, 4u);

  std::mt19937 random(5);
  std::uniform_real_distribution<float> place(-500, 500), height(20, 300), angle(0, 6.2831853f);
  int edgeCases = 0;
  for (int k = 0; k < 40; ++k) {
    const float yaw = angle(random);
    CameraPlace camera{"random", {place(random), height(random), place(random)}, {}, {0, 1, 0}};
    camera.at[0] = camera.eye[0] + 300 * std::cos(yaw);
    camera.at[1] = 0;
    camera.at[2] = camera.eye[2] + 300 * std::sin(yaw);
    SCOPED_TRACE("camera " + std::to_string(k));
    BeginFrame(camera);
    glPushMatrix();
    Frustum frustum;
    frustum.Extract();
    for (size_t i = 0; i < grouped.instances.size(); ++i) {
      if (!grouped.staticBatches.IsStatic(i)) continue;
      const InstanceBox box = ComputeInstanceBox(
          grouped.modelReaches[static_cast<size_t>(grouped.instances[i].modelIndex)], grouped.instances[i]);
      if (!frustum.BoxVisible(box.center.x, box.center.y, box.center.z, box.halfExtent.x, box.halfExtent.y,
                              box.halfExtent.z))
        continue;
      Vec3 center, half;
      grouped.staticBatches.TileBox(static_cast<size_t>(grouped.staticBatches.TileOf(i)), center, half);
      EXPECT_TRUE(frustum.BoxVisible(center.x, center.y, center.z, half.x, half.y, half.z)) << "instance " << i;
      edgeCases += !frustum.BoxInside(center.x, center.y, center.z, half.x, half.y, half.z);
    }
    glPopMatrix();
    auto [expected, actual] = DrawBoth(straight, grouped, true, camera);
    EXPECT_EQ(DifferingPixelsOutsideTies(expected, actual, grouped.ground), 0u);
  }
  EXPECT_GT(edgeCases, 20) << "instances in view whose tile straddles the edge of the view volume";
}

// Past the drawing budget the static instances that fit are drawn from their
// tiles and the others one by one, a ground without room for its quads cell by
// cell: the picture stays the one drawn face by face, in both builds.
TEST_F(GroupedDrawingTest, WorldsPastTheirDrawingBudgetDrawTheSamePicture) {
  const std::string path = WriteMixedWorld(folder, 140, 7, false);
  World straight, roomy;
  LoadBoth(path, straight, roomy);
  const size_t allStatic = roomy.staticBatches.StaticCount();
  const uint64_t need = roomy.ground.Budget().Peak();
  ASSERT_GT(allStatic, 80u);
  bool someStatic = false, groundCellByCell = false;
  for (uint64_t limit : {need / 2, need / 8, uint64_t{16 * 1024}}) {
    SCOPED_TRACE("budget of " + std::to_string(limit) + " bytes");
    World grouped;
    grouped.Load(folder.Path(), path, nullptr, GlTextureMaker(), nullptr, std::make_shared<DrawingBudget>(limit));
    grouped.PrepareDrawing();
    const size_t statics = grouped.staticBatches.StaticCount();
    EXPECT_LT(statics, allStatic);
    EXPECT_FALSE(grouped.DrawingNotice().empty());
    someStatic = someStatic || statics > 0;
    groundCellByCell = groundCellByCell || grouped.ground.QuadsRefused();
    for (bool cull : {true, false}) {
      for (const CameraPlace& camera : Cameras) {
        SCOPED_TRACE(std::string(cull ? "culled" : "all") + " from " + camera.name);
        auto [expected, actual] = DrawBoth(straight, grouped, cull, camera);
        EXPECT_TRUE(ShowsSomething(expected));
        EXPECT_EQ(DifferingPixelsOutsideTies(expected, actual, straight.ground), 0u);
      }
    }
  }
  EXPECT_TRUE(someStatic) << "a budget that holds some of the static instances";
  EXPECT_TRUE(groundCellByCell) << "a budget without room for the ground's quads";
}

// Without room for the lightmaps' share the ground is drawn as without lightmaps.
TEST_F(GroupedDrawingTest, LightmapsWithoutRoomLeaveThePlainGround) {
  const std::string path = folder.Path() + "\\data\\meadow.gnd";
  Ground plain, roomy;
  plain.Load(folder.Path(), path);
  plain.PrepareDrawing();
  roomy.Load(folder.Path(), path);
  roomy.PrepareDrawing();
  auto budget = std::make_shared<DrawingBudget>(roomy.Budget().Peak() + 1024);
  Ground lit;
  lit.Load(folder.Path(), path, GlTextureMaker(), nullptr, budget);
  FrameContext litFrame = MorvicFrame();
  litFrame.look.lightmaps = true;
  lit.PrepareDrawing();
  lit.PrepareLightmaps();
  for (const CameraPlace& camera : Cameras) {
    SCOPED_TRACE(camera.name);
    BeginFrame(camera);
    plain.DrawCounted(MorvicFrame());
    std::vector<uint8_t> expected = context.ReadPixels();
    BeginFrame(camera);
    lit.DrawCounted(litFrame);
    EXPECT_TRUE(lit.LitRefused());
    EXPECT_FALSE(lit.QuadsRefused());
    EXPECT_EQ(DifferingPixels(expected, context.ReadPixels()), 0u);
  }
  EXPECT_FALSE(budget->Notice().empty());
}

}  // namespace
