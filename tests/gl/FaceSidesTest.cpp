// One-sided faces under the game's look: seen from behind they are not drawn,
// two-sided ones are, through every path that draws a model's faces; with the
// look off both show from either side.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/gl/RsmGlSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/map/World.h"
#include "viewer/model/FaceBatch.h"
#include "viewer/model/RsmModel.h"
#include "viewer/shell/ViewerWindow.h"

namespace {

// Two squares side by side, facing the viewer of the test's frame: the left one
// one-sided, the right one two-sided. Wound as the game's files are: the triangle
// normal the drawing computes points away from the side a face shows.
RsmFile TwoSquares() {
  RsmFile file;
  file.textures = {"white.bmp"};
  RsmFileNode node;
  node.name = "squares";
  node.textureIndices = {0};
  node.texCoords = {{0, 0}, {1, 0}, {0, 1}};
  for (float x : {-60.0f, 20.0f}) {
    const int16_t at = static_cast<int16_t>(node.vertices.size());
    node.vertices.push_back({x, -20, 0});
    node.vertices.push_back({x + 40, -20, 0});
    node.vertices.push_back({x + 40, 20, 0});
    node.vertices.push_back({x, 20, 0});
    for (std::array<int16_t, 3> corners : {std::array<int16_t, 3>{0, 2, 1}, std::array<int16_t, 3>{0, 3, 2}}) {
      RsmFileFace face;
      face.vertexIndex = {static_cast<int16_t>(at + corners[0]), static_cast<int16_t>(at + corners[1]),
                          static_cast<int16_t>(at + corners[2])};
      face.twoSided = x > 0 ? 1 : 0;
      node.faces.push_back(face);
    }
  }
  file.nodes = {node};
  return file;
}

enum class Path { Grouped, Straight, Batch };

struct SidesCase {
  const char* name;
  float turn;    // degrees about the up axis: 180 shows the squares' backs
  float scaleX;  // -1 mirrors the placement
  bool look;
  bool leftShows, rightShows;
};

class FaceSidesTest : public ::testing::TestWithParam<Path> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.Ready());
    OrthoView();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
  }

  TestGlContext gl;
  TextureMaker white = SolidTextureMaker({{"white.bmp", {255, 255, 255, 255}}});
};

TEST_P(FaceSidesTest, OneSidedFacesAreHiddenFromBehindUnderTheLookOnly) {
  const std::vector<uint8_t> bytes = MakeRsm(TwoSquares());
  RsmModel model;
  model.LoadBytes(bytes.data(), bytes.size(), "game", white);
  ASSERT_EQ(model.nodeCount, 1);
  model.straightDrawing = GetParam() == Path::Straight;
  model.PrepareDrawing();
  // Turned half round, the left square stands on the right and shows its back; a
  // mirrored placement swaps them too but keeps the fronts towards the viewer.
  const SidesCase cases[] = {
      {"front, look off", 0, 1, false, true, true},
      {"back, look off", 180, 1, false, true, true},
      {"front, look on", 0, 1, true, true, true},
      {"back, look on", 180, 1, true, false, true},
      {"mirrored front, look on", 0, -1, true, true, true},
      {"mirrored back, look on", 180, -1, true, false, true},
  };
  for (const SidesCase& c : cases) {
    SCOPED_TRACE(c.name);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // The world's frame as the shell sets it: z mirrored.
    glScalef(1, 1, -1);
    FrameContext frame = MorvicFrame();
    frame.look.sunLight = c.look;
    FaceBatch batch;
    if (GetParam() == Path::Batch) frame.batch = &batch;
    model.Draw(0, 0, 0, 0, c.turn, 0, c.scaleX, 1, 1, frame);
    batch.Flush();
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    const std::vector<uint8_t> rgb = gl.ReadPixels();
    // Where the one-sided square ends up: left, unless turned or mirrored (not both).
    const bool swapped = (c.turn != 0) != (c.scaleX < 0);
    const int oneSidedX = swapped ? 440 : 360, twoSidedX = swapped ? 360 : 440;
    EXPECT_EQ(PixelAt(rgb, oneSidedX, 280)[0] > 0, c.leftShows) << "the one-sided square";
    EXPECT_EQ(PixelAt(rgb, twoSidedX, 280)[0] > 0, c.rightShows) << "the two-sided square";
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FaceSidesTest, ::testing::Values(Path::Grouped, Path::Straight, Path::Batch),
                         [](const ::testing::TestParamInfo<Path>& param) {
                           return std::string(param.param == Path::Grouped    ? "Grouped"
                                              : param.param == Path::Straight ? "Straight"
                                                                             : "Batch");
                         });

// The world's paths under the look: the static tiles, the walk through the face
// batch and the faces one by one cull the same faces, for placements facing the
// viewer, turned away and mirrored.
TEST(FaceSidesWorldTest, StaticTilesWalkAndFacesOneByOneHideTheSameBacks) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  TempDir game, work;
  std::vector<uint8_t> white;
  for (int i = 0; i < 16; ++i) white.insert(white.end(), {230, 230, 230});
  game.Write("data/texture/white.bmp", MakeBmp24(4, 4, white));
  game.Write("data/model/squares.rsm", MakeRsm(TwoSquares()));
  RswFile file;
  // x, y, turn, scale x: facing the viewer, turned away, mirrored and turned, mirrored.
  const float places[4][4] = {{-130, -20, 0, 1}, {0, -20, 180, 1}, {130, -20, 180, -1}, {0, 50, 0, -1}};
  for (const auto& place : places) {
    RswObject object;
    object.modelName = "squares.rsm";
    object.position[0] = place[0];
    object.position[1] = place[1];
    object.position[2] = 400;
    object.rotation[1] = place[2];
    object.scale[0] = place[3];
    file.objects.push_back(object);
  }
  game.Write("data/test.rsw", MakeRsw(file));
  enum { Tiles, Walk, OneByOne };
  World worlds[3];
  for (int w = 0; w < 3; ++w) {
    ScopedCurrentDirectory current(work.Path());
    worlds[w].staticDrawing = w == Tiles;
    worlds[w].Load(game.Path(), game.Path() + "\\data\\test.rsw", nullptr);
    for (RsmModel& model : worlds[w].models) model.straightDrawing = w == OneByOne;
    worlds[w].PrepareDrawing();
  }
  ASSERT_TRUE(worlds[Tiles].staticBatches.Available());
  ASSERT_EQ(worlds[Tiles].staticBatches.StaticCount(), 4u);
  auto picture = [&](const World& world, bool look) {
    ResizeViewport(800, 600);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_2D);
    glLoadIdentity();
    gluLookAt(0, 0, 1, 0, 0, 0, 0, 1, 0);
    glTranslatef(0, -50, 0);
    glScalef(1, 1, -1);
    FrameContext frame = MorvicFrame();
    frame.look.sunLight = look;
    world.Draw(frame);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    return gl.ReadPixels();
  };
  auto lit = [](const std::vector<uint8_t>& rgb) {
    size_t count = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) count += rgb[i] > 0;
    return count;
  };
  const std::vector<uint8_t> plain = picture(worlds[Tiles], false);
  const std::vector<uint8_t> tiles = picture(worlds[Tiles], true);
  // Two of the eight squares are one-sided ones seen from behind.
  EXPECT_GT(lit(plain), lit(tiles));
  EXPECT_GT(lit(tiles), lit(plain) * 6 / 10);
  for (int w : {Walk, OneByOne}) {
    SCOPED_TRACE(w == Walk ? "walk" : "one by one");
    const std::vector<uint8_t> other = picture(worlds[w], true);
    size_t differing = 0;
    for (size_t i = 0; i < other.size(); i += 3) differing += other[i] != tiles[i];
    EXPECT_EQ(differing, 0u);
  }
}

}  // namespace
