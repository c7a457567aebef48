// The node transforms worked out without GL (gamedata/formats/RsmPose.h) put every
// corner where GL's own matrix stack puts it when the model is drawn: placed, with
// its children, offsets, node matrices and recentring, at every clock of its keys.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/formats/RsmPose.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/gl/RsmGlSupport.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/model/RsmModel.h"

namespace {

// A tree of three nodes, each with a turn, a scale, an offset and a node matrix of
// its own, the child keyed; and a model of one node, which is recentred on its box.
RsmFile Tree() {
  RsmFile file;
  RsmFileNode root;
  root.name = "main";
  root.offset = {3, -2, 1};
  root.rotAngle = 0.4f;
  root.rotAxis = {0, 1, 1};
  root.scale = {1.5f, 1, 0.8f};
  root.matrix = {1, 0.2f, 0, 0, 1, 0, 0.1f, 0, 1};
  AddBox(root, {-20, 0, -10}, {20, 30, 10});
  RsmFileNode arm;
  arm.name = "arm";
  arm.parentName = "main";
  arm.position = {10, 25, 0};
  arm.offset = {5, 0, 0};
  arm.scale = {1, 2, 1};
  arm.keys = {{0, 0, 0, 0, 1}, {300, 0, 0, 0.3827f, 0.9239f}, {700, 0.5f, 0, 0, 0.8660f}};
  AddBox(arm, {0, -2, -2}, {30, 2, 2});
  RsmFileNode hand;
  hand.name = "hand";
  hand.parentName = "arm";
  hand.position = {30, 0, 0};
  hand.rotAngle = 1.2f;
  hand.rotAxis = {1, 0, 0};
  hand.matrix = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  AddTriangle(hand, {0, 0, 0}, {6, 0, 0}, {0, 6, 3});
  file.nodes = {root, arm, hand};
  return file;
}

RsmFile Single() {
  RsmFile file;
  RsmFileNode only;
  only.name = "main";
  only.position = {50, 60, 70};  // never applied to a root
  only.offset = {7, 8, 9};      // nor, in a model of one node, the offset
  only.rotAngle = 0.7f;
  only.rotAxis = {0, 0, 1};
  AddBox(only, {10, 20, 30}, {40, 70, 50});
  file.nodes = {only};
  return file;
}

// The nodes in the order the drawing visits them: the root, then each node's children by index.
void VisitOrder(const RsmModel& model, int n, std::vector<int>& order) {
  order.push_back(n);
  for (int i = 0; i < model.nodeCount; ++i)
    if (i != n && model.parents[static_cast<size_t>(i)] == n) VisitOrder(model, i, order);
}

struct PlacementCase {
  const char* name;
  RsmFile (*file)();
  Vec3 position, rotation, scale;
};

class RsmPoseTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RsmPoseTest, PutsEveryCornerWhereTheDrawingDoesAtEveryClock) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  OrthoView();
  const PlacementCase& c = GetParam();
  std::vector<uint8_t> bytes = MakeRsm(c.file());
  RsmModel model;
  ASSERT_TRUE(model.LoadBytes(bytes.data(), bytes.size(), "game", NoGlTextureMaker()).Readable());
  model.straightDrawing = true;  // every face on its own, in the order of the nodes' faces
  std::vector<const RsmNodeData*> nodes;
  for (const RsmNode& node : model.nodes) nodes.push_back(&node);
  std::vector<int> order;
  VisitOrder(model, 0, order);

  for (int draw = 0; draw < 9; ++draw) {
    SCOPED_TRACE("draw " + std::to_string(draw));
    std::vector<int32_t> clocks;
    for (const RsmNode& node : model.nodes) clocks.push_back(node.animClock);
    const RsmPose pose = RsmPoseAt(model, nodes, RsmPlacement(c.position, c.rotation, c.scale), clocks);
    const Vec3& p = c.position;
    const Vec3& r = c.rotation;
    const Vec3& s = c.scale;
    glLoadIdentity();
    auto polygons = Feedback([&] { model.Draw(p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z, MorvicFrame()); });

    size_t polygon = 0;
    for (int n : order) {
      const RsmNode& node = model.nodes[static_cast<size_t>(n)];
      ASSERT_TRUE(pose.reached[static_cast<size_t>(n)]) << "node " << n;
      const Affine& frame = pose.meshFrames[static_cast<size_t>(n)];
      for (const RsmFace& face : node.faces) {
        ASSERT_LT(polygon, polygons.size());
        const std::vector<FedVertex>& drawn = polygons[polygon++];
        ASSERT_EQ(drawn.size(), 3u);
        int at = 0;
        for (int corner : {0, 2, 1}) {
          const Vec3& v = node.vertices[static_cast<size_t>(face.vertexIndex[static_cast<size_t>(corner)])];
          const double in[3] = {v.x, v.y, v.z};
          double out[3];
          frame.Apply(in, out);
          const Vec3& seen = drawn[static_cast<size_t>(at++)].eye;
          EXPECT_NEAR(seen.x, out[0], 2e-3) << "node " << n;
          EXPECT_NEAR(seen.y, out[1], 2e-3) << "node " << n;
          EXPECT_NEAR(seen.z, out[2], 2e-3) << "node " << n;
        }
      }
    }
    EXPECT_EQ(polygon, polygons.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RsmPoseTest,
    ::testing::Values(PlacementCase{"TreeAtTheOrigin", Tree, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                      PlacementCase{"TreeMovedTurnedAndScaled", Tree, {30, 40, -20}, {15, 100, -30}, {1.2f, 0.7f, 2}},
                      PlacementCase{"SingleNodeRecentred", Single, {-25, 10, 5}, {0, 45, 0}, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<PlacementCase>& testCase) { return testCase.param.name; });

}  // namespace
