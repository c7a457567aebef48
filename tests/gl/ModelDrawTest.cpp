// Drawing models in a real GL context: the placement, the node transforms, the
// key frames, the faces and their texture states.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/gl/RsmGlSupport.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/model/RsmDraw.h"
#include "viewer/model/RsmModel.h"

namespace {

const double Pi = 3.14159265358979323846;

// Every test gets a fixture object of its own, and with it its own TestGlContext, so GL state set
// in one test does not reach the next. The pixel and position checks rely on what OrthoView sets
// up: the origin in the middle of an 800 x 600 picture, one unit a pixel, y up.
class ModelDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT in SetUp is fatal: without a ready context the test body does not run, so no GL call
    // is made there with nothing current.
    ASSERT_TRUE(gl.Ready());
    OrthoView();
  }
  TestGlContext gl;
};

// Writes the file description to bytes and loads it back, so a test that goes through here covers
// the loader's linking, box and texture work as well as the drawing. Tests of a single node's
// behaviour fill an RsmNode by hand instead.
RsmModel Loaded(const RsmFile& file, const TextureMaker& maker = NoGlTextureMaker()) {
  std::vector<uint8_t> bytes = MakeRsm(file);
  RsmModel model;
  model.LoadBytes(bytes.data(), bytes.size(), "game", maker);
  return model;
}

// Sixteen floats in OpenGL's column-major order: 0, 5 and 10 are the diagonal and 12 to 14 the
// translation, the same layout as Mat, so the two compare element by element.
std::array<float, 16> ModelView() {
  std::array<float, 16> m;
  glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// --- placement ----------------------------------------------------------------

using Mat = std::array<double, 16>;  // column-major

// Gives a times b: a point meets b first and a second, as when GL multiplies b onto a current
// matrix a. The result must start zeroed because the inner loop adds into it.
Mat Multiply(const Mat& a, const Mat& b) {
  Mat r{};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
  return r;
}

Mat Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Mat Translation(double x, double y, double z) {
  Mat m = Identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

Mat Scaling(double x, double y, double z) {
  Mat m = Identity();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

// Rotation by degrees about axis 0 (x), 1 (y) or 2 (z), right-handed.
Mat Rotation(int axis, double degrees) {
  // The sine and cosine go into the plane of the two other axes, taken in cyclic order so that the
  // turn stays right-handed. For axis 1, a is 2 and b is 0: the cosine lands in elements 10 and 0,
  // the sine in 8 and its negative in 2.
  double c = std::cos(degrees * Pi / 180), s = std::sin(degrees * Pi / 180);
  int a = (axis + 1) % 3, b = (axis + 2) % 3;
  Mat m = Identity();
  m[a * 4 + a] = c;
  m[b * 4 + b] = c;
  m[a * 4 + b] = s;
  m[b * 4 + a] = -s;
  return m;
}

struct Placement {
  float px, py, pz, rx, ry, rz, sx, sy, sz;
};

// Checks the whole matrix rather than drawn points, so a wrong order of the three turns shows as
// well. Read from the vertex outwards, the expected product scales, turns about z, y and x, then
// moves. The y position and the y scale change sign but the angles do not: the fourth case moves
// by (-5, -7, 2) and scales by (2, -3, 0.5).
TEST_F(ModelDrawTest, PlacementIsTranslateRotateXYZThenScaleMirroredInY) {
  for (const Placement& p : {Placement{0, 0, 0, 0, 0, 0, 1, 1, 1}, Placement{10, 20, 30, 0, 0, 0, 1, 1, 1},
                             Placement{0, 0, 0, 30, 45, 60, 1, 1, 1}, Placement{-5, 7, 2, 90, -30, 170, 2, 3, 0.5f},
                             Placement{1, 2, 3, 10, 20, 30, -1, 1, 1}}) {
    // The placement is multiplied onto the current matrix, so without this reset each case would
    // contain the ones before it.
    glLoadIdentity();
    ApplyPlacement(p.px, p.py, p.pz, p.rx, p.ry, p.rz, p.sx, p.sy, p.sz);
    Mat expected = Multiply(
        Multiply(Multiply(Multiply(Translation(p.px, -p.py, p.pz), Rotation(0, p.rx)), Rotation(1, p.ry)),
                 Rotation(2, p.rz)),
        Scaling(p.sx, -p.sy, p.sz));
    std::array<float, 16> actual = ModelView();
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-5) << "element " << k << " of case " << p.px;
  }
}

// --- where the nodes land -------------------------------------------------------

TEST_F(ModelDrawTest, OneNodeModelHasBoxCentreAtXZZeroAndBoxTopAtYZero) {
  RsmFile file;
  RsmFileNode node;
  node.name = "main";
  node.position = {100, 100, 100};  // neither is applied to a model's only node
  node.offset = {50, 50, 50};
  // The box centre is (12, 23, 32) and its top y is 26, so the model moves by (-12, -26, -32).
  // Corner 0 goes from (10, 20, 30) to (-2, -6, -2), and the mirroring turns that into (-2, 6,
  // -2). An applied position or offset would shift this by 100 or 50.
  AddTriangle(node, {10, 20, 30}, {14, 20, 30}, {10, 26, 34});  // box (10,20,30)-(14,26,34)
  file.nodes = {node};
  RsmModel model = Loaded(file);

  auto polygons = Feedback([&] { model.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, MorvicFrame()); });
  ASSERT_EQ(polygons.size(), 1u);
  ASSERT_EQ(polygons[0].size(), 3u);
  // Centred on x and z, top at y = 0, then mirrored by the placement: the model stands on y = 0 upwards.
  ExpectNear(polygons[0][0].eye, {-2, 6, -2});
  ExpectNear(polygons[0][1].eye, {-2, 0, 2});  // corner 2 comes second
  ExpectNear(polygons[0][2].eye, {2, 6, -2});
}

TEST_F(ModelDrawTest, OneNodeModelTurnsAboutItsBoxCentre) {
  RsmFile file;
  RsmFileNode node;
  node.name = "main";
  node.rotAngle = static_cast<float>(Pi);  // half a turn about z (and 0.00008 degrees)
  node.rotAxis = {0, 0, 1};
  // Corner 0 traced: minus the centre (12, 23, 32) it is (-2, -3, -2), after the half turn (2, 3,
  // -2), after the move by -3 it is (2, 0, -2), which the mirroring leaves alone.
  AddTriangle(node, {10, 20, 30}, {14, 20, 30}, {10, 26, 34});
  file.nodes = {node};
  RsmModel model = Loaded(file);
  auto polygons = Feedback([&] { model.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, MorvicFrame()); });
  ASSERT_EQ(polygons.size(), 1u);
  // (v - centre) turned half about z, moved by centre - top (-3) in y, mirrored in y.
  ExpectNear(polygons[0][0].eye, {2, 0, -2}, 2e-3f);
  ExpectNear(polygons[0][1].eye, {2, 6, 2}, 2e-3f);
  ExpectNear(polygons[0][2].eye, {-2, 0, -2}, 2e-3f);
}

// The three nodes tell apart what passes down the tree and what stays with its node. The root's
// offset of 5, the child's offset of 7 in z and its doubling in x leave different marks, so any of
// them reaching a descendant would show in that descendant's corners.
TEST_F(ModelDrawTest, NodesInheritTransformsButNotOffsetOrMatrix) {
  RsmFile file;
  RsmFileNode root;
  root.name = "main";
  root.position = {20, 0, 0};  // in the box, never applied to the drawing
  root.offset = {5, 0, 0};
  AddTriangle(root, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});  // box (25,0,0)-(26,1,0)
  RsmFileNode child;
  child.name = "child";
  child.parentName = "main";
  child.position = {0, 10, 0};
  child.offset = {0, 0, 7};
  child.matrix = {2, 0, 0, 0, 1, 0, 0, 0, 1};
  child.rotAngle = static_cast<float>(Pi / 2);  // a quarter turn about z: (x, y) -> (-y, x)
  child.rotAxis = {0, 0, 1};
  AddTriangle(child, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});  // box (0,10,7)-(2,11,7)
  RsmFileNode grandchild;
  grandchild.name = "grandchild";
  grandchild.parentName = "child";
  grandchild.position = {3, 0, 0};
  grandchild.offset = {0, 4, 0};
  // Its own position and offset give the box (3,4,0)-(4,5,0), inside the others' box. With the
  // child's position added it would reach y = 15 and move the model's centre, so the centre check
  // also shows that boxes do not inherit.
  AddTriangle(grandchild, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  file.nodes = {root, child, grandchild};
  RsmModel model = Loaded(file);
  // Model box (0,0,0)-(26,11,7): the root moves by (-13, -11, -3.5).
  ExpectNear(model.boxCenter, {13, 5.5f, 3.5f});

  // Grandchild corner 1 traced: (1, 0, 0) plus its offset and position is (4, 4, 0), the child's
  // turn gives (-4, 4, 0), the child's position (-4, 14, 0), the root's move (-17, 3, -3.5), the
  // mirror (-17, -3, -3.5). As corners are sent 0, 2, 1, that is the last point of the third
  // polygon.
  auto polygons = Feedback([&] { model.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, MorvicFrame()); });
  ASSERT_EQ(polygons.size(), 3u);
  // Root: v + offset, moved by the box, mirrored in y: (x - 8, 11 - y, z - 3.5).
  ExpectNear(polygons[0][0].eye, {-8, 11, -3.5f});
  ExpectNear(polygons[0][1].eye, {-8, 10, -3.5f});
  ExpectNear(polygons[0][2].eye, {-7, 11, -3.5f});
  // Child: matrix, offset, turn, position, root's move, mirror: (-y - 13, 1 - 2x, z + 3.5).
  ExpectNear(polygons[1][0].eye, {-13, 1, 3.5f});
  ExpectNear(polygons[1][1].eye, {-14, 1, 3.5f});
  ExpectNear(polygons[1][2].eye, {-13, -1, 3.5f});
  // Grandchild: its own offset and position, the child's turn and position but
  // not the child's offset or doubling matrix: (-y - 17, -x - 2, z - 3.5).
  ExpectNear(polygons[2][0].eye, {-17, -2, -3.5f});
  ExpectNear(polygons[2][1].eye, {-18, -2, -3.5f});
  ExpectNear(polygons[2][2].eye, {-17, -3, -3.5f});
}

// The unlinked node sits between b and c in the file, so this also checks that the search for
// children goes on past a node that belongs to nobody.
TEST_F(ModelDrawTest, ChildrenAreDrawnInIndexOrderAndUnlinkedNodesNotAtAll) {
  RsmFile file;
  RsmFileNode root;
  root.name = "main";
  AddTriangle(root, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  file.nodes = {root};
  for (const char* name : {"a", "b", "lost", "c"}) {
    RsmFileNode node;
    node.name = name;
    node.parentName = std::string(name) == "lost" ? "nobody" : "main";
    // The letter's character code serves as the x position, which makes a polygon recognisable in
    // the output: 97 for a, 98 for b, 99 for c and 108 for the lost node.
    float x = static_cast<float>(name[0]);
    AddTriangle(node, {x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0});
    file.nodes.push_back(node);
  }
  RsmModel model = Loaded(file);
  auto polygons = Feedback([&] { model.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, MorvicFrame()); });
  ASSERT_EQ(polygons.size(), 4u);
  EXPECT_LT(polygons[1][0].eye.x, polygons[2][0].eye.x);  // a before b
  EXPECT_LT(polygons[2][0].eye.x, polygons[3][0].eye.x);  // b before c
  // A difference of two positions, 99 - 97 = 2, because the centring on the model's box shifts all
  // the nodes by the same amount.
  EXPECT_NEAR(polygons[3][0].eye.x - polygons[1][0].eye.x, 'c' - 'a', 1e-3);
}

// --- one node's rotation --------------------------------------------------------

TEST_F(ModelDrawTest, RotationAngleQuarterTurnIsSlightlyMoreThanNinetyDegrees) {
  RsmNode parent, node;
  node.scale = {1, 1, 1};
  node.rotAngle = static_cast<float>(Pi / 2);
  node.rotAxis = {0, 1, 0};
  node.DrawMesh(nullptr, &parent);  // leaves scale, translation and rotation for the children
  std::array<float, 16> m = ModelView();
  // The factor from radians to degrees is slightly above 180 / pi (57.29578), which is where the
  // extra 0.00008 degrees come from. The checks below are tight enough to fail if the exact factor
  // were used.
  double degrees = double(static_cast<float>(Pi / 2)) * 57.29582790879778;
  EXPECT_NEAR(degrees, 90.00008, 1e-5);
  // About y: m0 = cos, m8 = sin. cos(90.00008 degrees) is -1.4e-6, well away from cos(90) = 0.
  EXPECT_NEAR(m[0], std::cos(degrees * Pi / 180), 3e-7);
  // With the exact factor the cosine would be about -4e-8, so this bound separates the two factors
  // even where the tolerance above might be loosened.
  EXPECT_LT(m[0], -1e-6);
  EXPECT_NEAR(m[8], 1, 1e-6);
  EXPECT_NEAR(m[2], -1, 1e-6);
}

// A draw shows the clock as it stands and then moves it on by 100. Draw 1 therefore shows clock 0
// and draw 6 clock 500, halfway between no turn and the second key's 90 degrees about z, which is
// 45. The tenth draw brings the clock to 1000, the last key's time, and it returns to 0.
TEST_F(ModelDrawTest, KeysAtZeroAndThousandPlayAndWrapOnTheTenthDraw) {
  RsmNode parent, node;
  node.scale = {1, 1, 1};
  node.rotAngle = 1.0f;  // not used when there are keys
  node.rotAxis = {1, 0, 0};
  const float s45 = std::sqrt(0.5f);
  node.rotKeys = {RsmRotKey{0, 0, 0, 0, 1}, RsmRotKey{1000, 0, 0, s45, s45}};
  node.rotKeyCount = 2;
  for (int draw = 1; draw <= 10; ++draw) {
    // DrawMesh leaves its rotation on the current matrix for the children, so the turns of
    // successive draws would add up without this.
    glLoadIdentity();
    node.DrawMesh(nullptr, &parent);
    std::array<float, 16> m = ModelView();
    // The rotation about z that the clock before this draw shows: 0 at clock 0, 45 at 500.
    double degrees = draw == 1 ? 0 : draw == 6 ? 45 : -1;
    if (degrees >= 0) {
      EXPECT_NEAR(m[0], std::cos(degrees * Pi / 180), 1e-6) << "draw " << draw;
      EXPECT_NEAR(m[1], std::sin(degrees * Pi / 180), 1e-6) << "draw " << draw;
      EXPECT_NEAR(m[5], std::cos(degrees * Pi / 180), 1e-6) << "draw " << draw;
      EXPECT_NEAR(m[10], 1, 1e-6);
    }
    EXPECT_EQ(node.animClock, draw == 10 ? 0 : draw * 100);
  }
}

TEST_F(ModelDrawTest, IdentityKeysGiveTheIdentity) {
  RsmNode parent, node;
  node.scale = {1, 1, 1};
  node.rotAngle = 1.0f;
  node.rotAxis = {0, 1, 0};
  // Two equal keys have no angle between them, the case where an interpolation that divides by the
  // sine of that angle would yield NaN. The exact comparison below catches this, since NaN equals
  // nothing, and rules out rounding too.
  node.rotKeys = {RsmRotKey{0, 0, 0, 0, 1}, RsmRotKey{500, 0, 0, 0, 1}};
  node.rotKeyCount = 2;
  for (int draw = 0; draw < 3; ++draw) {
    glLoadIdentity();
    node.DrawMesh(nullptr, &parent);
    std::array<float, 16> m = ModelView();
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
  }
}

// --- faces --------------------------------------------------------------------

RsmNode FlatNode() {
  // Unit scale and an identity matrix let vertices come out where they were put. Such a node is
  // drawn without the model's placement, so its y is not mirrored: a vertex at y = 80 is expected
  // at 80.
  RsmNode node;
  node.scale = {1, 1, 1};
  node.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  return node;
}

// A triangle per face at x = 100 * i, with its own vertices and texture coordinates.
void AddFace(RsmNode& node, int i, uint16_t slot) {
  // Vertices and texture coordinates grow together by three, so one base index serves both lists.
  // It must be taken before the insertion.
  auto base = static_cast<int16_t>(node.vertices.size());
  float x = 100.0f * i - 250;
  node.vertices.insert(node.vertices.end(), {Vec3{x, 0, 0}, Vec3{x + 80, 0, 0}, Vec3{x, 80, 0}});
  node.texCoords.insert(node.texCoords.end(), {RsmTexCoord{0, 0.1f, 0.2f}, RsmTexCoord{0, 0.3f, 0.4f},
                                               RsmTexCoord{0, 0.5f, 0.6f}});
  RsmFace face;
  face.vertexIndex = {base, static_cast<int16_t>(base + 1), static_cast<int16_t>(base + 2)};
  face.texCoordIndex = face.vertexIndex;
  face.textureSlot = slot;
  node.faces.push_back(face);
  // The counts are stored apart from the vectors and have to follow them. A test that adds or
  // alters faces calls PrepareRuns afterwards and before DrawMesh, so that the runs are made from
  // the final faces.
  node.vertexCount = static_cast<int32_t>(node.vertices.size());
  node.texCoordCount = static_cast<int32_t>(node.texCoords.size());
  node.faceCount = static_cast<int32_t>(node.faces.size());
}

TEST_F(ModelDrawTest, CornersGoZeroTwoOneWithTheirTextureCoordinatesAndTheTriangleNormal) {
  RsmNode parent, node = FlatNode();
  AddFace(node, 0, 0);
  node.PrepareRuns();
  auto polygons = Feedback([&] { node.DrawMesh(nullptr, &parent); });
  ASSERT_EQ(polygons.size(), 1u);
  const auto& p = polygons[0];
  ExpectNear(p[0].eye, {-250, 0, 0});
  ExpectNear(p[1].eye, {-250, 80, 0});
  ExpectNear(p[2].eye, {-170, 0, 0});
  EXPECT_FLOAT_EQ(p[0].s, 0.1f);
  EXPECT_FLOAT_EQ(p[0].t, 0.2f);
  EXPECT_FLOAT_EQ(p[1].s, 0.5f);
  EXPECT_FLOAT_EQ(p[1].t, 0.6f);
  EXPECT_FLOAT_EQ(p[2].s, 0.3f);
  EXPECT_FLOAT_EQ(p[2].t, 0.4f);
  // (p2 - p0) x (p1 - p0), normalised: the last face's normal stays current.
  GLfloat normal[4];
  // With p2 - p0 = (0, 80, 0) and p1 - p0 = (80, 0, 0) the cross product is (0, 0, -6400), hence a
  // unit normal of -1 in z. Swapping the two edges would flip its sign.
  glGetFloatv(GL_CURRENT_NORMAL, normal);
  EXPECT_FLOAT_EQ(normal[0], 0);
  EXPECT_FLOAT_EQ(normal[1], 0);
  EXPECT_FLOAT_EQ(normal[2], -1);
}

TEST_F(ModelDrawTest, FacesWithIndicesOutsideTheirArraysAreSkipped) {
  RsmNode parent, node = FlatNode();
  for (int i = 0; i < 5; ++i) AddFace(node, i, 0);
  // Five faces give 15 vertices, so this index is 15, the first one past the end. The other two
  // damaged faces cover negative indices, -1 and the lowest an int16_t holds. Faces 0 and 4
  // remain, at x = -250 and 150.
  node.faces[1].vertexIndex[2] = static_cast<int16_t>(node.vertices.size());
  node.faces[2].texCoordIndex[0] = -1;
  node.faces[3].vertexIndex[1] = -32768;
  node.PrepareRuns();
  auto polygons = Feedback([&] { node.DrawMesh(nullptr, &parent); });
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_NEAR(polygons[0][0].eye.x, -250, 1e-3);
  EXPECT_NEAR(polygons[1][0].eye.x, 150, 1e-3);
}

struct SlotCase {
  const char* name;
  std::vector<uint16_t> faceSlots;
  std::vector<std::array<int, 3>> colours;  // seen in each face, in order
};

// The faces of a case share one node and are drawn in order, because the texture an out-of-range
// slot ends up with depends on the face before it.
class FaceSlotTest : public ModelDrawTest, public ::testing::WithParamInterface<SlotCase> {};

// Slot 0 red, slot 1 green (both one-colour BMP-like textures, drawn with the alpha test).
TEST_P(FaceSlotTest, OutOfRangeSlotFallsBack) {
  const SlotCase& c = GetParam();
  TextureMaker maker = SolidTextureMaker({{"red.bmp", {255, 0, 0, 255}}, {"green.bmp", {0, 255, 0, 255}}});
  RsmFile file;
  file.textures = {"red.bmp", "green.bmp"};
  RsmFileNode node;
  node.name = "main";
  node.textureIndices = {0, 1};
  for (size_t i = 0; i < c.faceSlots.size(); ++i) {
    float x = 100.0f * i - 250;
    AddTriangle(node, {x, 0, 0}, {x + 80, 0, 0}, {x, 80, 0}, c.faceSlots[i]);
  }
  file.nodes = {node};
  RsmModel model = Loaded(file, maker);
  RsmNode parent;
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  // Drawn through the node and not through model.Draw, so the centring and mirroring stay out and
  // triangle i keeps its corner at (100 i - 250, 0), where the pixel checks look.
  model.nodes[0].DrawMesh(nullptr, &parent);
  std::vector<uint8_t> rgb = gl.ReadPixels();
  for (size_t i = 0; i < c.colours.size(); ++i) {
    // Inside triangle i, 20 units right of and above its corner at (100 i - 250, 0).
    EXPECT_EQ(PixelAt(rgb, 400 + 100 * static_cast<int>(i) - 230, 300 - 20), c.colours[i]) << "face " << i;
  }
  glDisable(GL_TEXTURE_2D);
}

const std::array<int, 3> Red{255, 0, 0}, Green{0, 255, 0};

// In the first case slot 2 has no predecessor and takes slot 0, red; slot 1 is green; the second 2
// keeps green; 0 is red again and 65535 keeps it. In the second case 7 keeps the green of slot 1
// and 9 the red of slot 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaceSlotTest,
    ::testing::Values(SlotCase{"FirstFaceFallsBackToSlotZero", {2, 1, 2, 0, 65535}, {Red, Green, Green, Red, Red}},
                      SlotCase{"LaterFaceKeepsThePreviousSlot", {1, 7, 0, 9}, {Green, Green, Red, Red}}),
    [](const ::testing::TestParamInfo<SlotCase>& testCase) { return testCase.param.name; });

struct AlphaCase {
  const char* name;
  const char* texture;  // ".tga": flag 1 (blended), ".bmp": flag 0 (alpha test)
  std::array<uint8_t, 4> texel;
  std::array<int, 3> seen;  // over a background of (64, 64, 64)
};

class FaceAlphaTest : public ModelDrawTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(FaceAlphaTest, BlendsOrTests) {
  const AlphaCase& c = GetParam();
  TextureMaker maker = SolidTextureMaker({{c.texture, c.texel}});
  RsmFile file;
  file.textures = {c.texture};
  RsmFileNode node;
  node.name = "main";
  node.textureIndices = {0};
  AddTriangle(node, {-50, 0, 0}, {50, 0, 0}, {-50, 100, 0});
  file.nodes = {node};
  RsmModel model = Loaded(file, maker);
  RsmNode parent;
  // 0.25 of 255 is 63.75, which gives the background of 64 that the cases count on.
  glClearColor(0.25f, 0.25f, 0.25f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  model.nodes[0].DrawMesh(nullptr, &parent);
  glDisable(GL_TEXTURE_2D);
  // The point (-30, 20) of the drawing, well inside the triangle, so no edge rule affects the
  // result.
  std::array<int, 3> pixel = PixelAt(gl.ReadPixels(), 400 - 30, 300 - 20);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(pixel[k], c.seen[k], 2) << "channel " << k;
  // Neither state outlives the face.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

// The last two cases lie on either side of the alpha test's reference of 0.9, which is 229.5 of
// 255: 235 passes and 220 does not. The texel that passes replaces the background in full,
// although its alpha is below 255, because tested faces are not blended.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaceAlphaTest,
    ::testing::Values(
        // Added onto the background, weighted by alpha: 64 + 255 * 128 / 255.
        AlphaCase{"BlendedIsAdded", "glow.tga", {255, 0, 0, 128}, {192, 64, 64}},
        AlphaCase{"BlendedOpaqueSaturates", "glow.tga", {255, 255, 0, 255}, {255, 255, 64}},
        AlphaCase{"TestedOpaqueIsDrawn", "wall.bmp", {0, 0, 255, 255}, {0, 0, 255}},
        AlphaCase{"TestedColourKeyIsDropped", "wall.bmp", {255, 0, 255, 0}, {64, 64, 64}},
        AlphaCase{"TestedAboveReference", "wall.bmp", {0, 255, 0, 235}, {0, 255, 0}},
        AlphaCase{"TestedBelowReference", "wall.bmp", {0, 255, 0, 220}, {64, 64, 64}}),
    [](const ::testing::TestParamInfo<AlphaCase>& testCase) { return testCase.param.name; });

TEST_F(ModelDrawTest, NodeWithoutTextureSlotsDrawsUntextured) {
  RsmNode parent, node = FlatNode();
  AddFace(node, 0, 0);
  node.PrepareRuns();
  // A stand-out texture name left bound by earlier drawing. The node has no slots to bind from, so
  // the draw has to bind 0 itself, or the face would take whatever texture came before.
  glBindTexture(GL_TEXTURE_2D, 12345);
  auto polygons = Feedback([&] { node.DrawMesh(nullptr, &parent); });
  EXPECT_EQ(polygons.size(), 1u);
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
}

// --- records with nothing or too much to draw -------------------------------------

TEST_F(ModelDrawTest, RecordWithoutNodesDrawsNothingAndKeepsTheMatrixStack) {
  RsmFile empty;
  empty.mainName = "";  // the list's first probe meets two zero words
  empty.tail = {};
  RsmModel fromFile = Loaded(empty);
  ASSERT_EQ(fromFile.nodeCount, 0);
  RsmModel neverLoaded;
  for (RsmModel* model : {&fromFile, &neverLoaded}) {
    glLoadIdentity();
    // A matrix other than the identity, so that a reset would be noticed as well as a leftover
    // push. The placement given to Draw is far from neutral for the same reason.
    glTranslatef(1, 2, 3);
    std::array<float, 16> before = ModelView();
    GLint depthBefore = 0, depthAfter = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    auto polygons = Feedback([&] { model->Draw(1, 2, 3, 4, 5, 6, 7, 8, 9, MorvicFrame()); });
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_TRUE(polygons.empty());
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_EQ(ModelView(), before);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelDrawTest, DrawLeavesTheModelViewMatrixAsItFoundIt) {
  RsmFile file;
  RsmFileNode root;
  root.name = "main";
  AddTriangle(root, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  // Both nodes carry keys, the child being a copy of the root, so the matrix is put through
  // placement, rotation keys and a child before it is compared.
  root.keys = {RsmFileKey{0, 0, 0, 0, 1}, RsmFileKey{300, 0, 1, 0, 0}};
  file.nodes = {root, root};
  file.nodes[1].name = "child";
  file.nodes[1].parentName = "main";
  RsmModel model = Loaded(file);
  glLoadIdentity();
  glRotatef(10, 0, 1, 0);
  std::array<float, 16> before = ModelView();
  model.Draw(10, 20, 30, 40, 50, 60, 2, 3, 4, MorvicFrame());
  // Exact equality holds when the matrix is saved and restored. Undoing the transforms by their
  // inverses would leave rounding errors.
  EXPECT_EQ(ModelView(), before);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// OpenGL guarantees 32 entries on the modelview stack. An overflowing push raises an error and
// stores nothing, so the matching pop would then remove a matrix of the caller's. Descent
// therefore has to end before the stack is full, giving up the deepest nodes.
TEST_F(ModelDrawTest, ThirtyNodeChainStopsBeforeTheMatrixStackOverflows) {
  RsmFile file;
  for (int i = 0; i < 30; ++i) {
    RsmFileNode node;
    node.name = "n" + std::to_string(i);
    // From n2 on, a node names the one before it as its parent, so the tree gets one level deeper
    // with each.
    node.parentName = i == 1 ? "main" : "n" + std::to_string(i - 1);
    node.position = {1, 0, 0};
    AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    file.nodes.push_back(node);
  }
  RsmModel model = Loaded(file);
  ASSERT_EQ(model.nodeCount, 30);
  glLoadIdentity();
  glPushMatrix();  // the caller may hold some of the stack already
  std::array<float, 16> before = ModelView();
  GLint depthBefore = 0, depthAfter = -1;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
  auto polygons = Feedback([&] { model.Draw(0, 0, 0, 0, 0, 0, 1, 1, 1, MorvicFrame()); });
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(depthAfter, depthBefore);
  EXPECT_EQ(ModelView(), before);
  // A lower bound, as the depth of the stack, and with it the number of nodes drawn, depends on
  // the GL implementation.
  EXPECT_GE(polygons.size(), 20u);  // as deep as the stack allows
  glPopMatrix();
}

}  // namespace
