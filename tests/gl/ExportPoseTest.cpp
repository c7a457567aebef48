// A model exported to glTF and read back stands where the viewer draws it: every
// corner the drawing sends (GL feedback) is a corner of the document's triangles,
// through the document's node tree and the scene's axes, at time 0 and, for the
// animated windmill and wind pump, at later moments of their keys.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "tests/gl/RsmGlSupport.h"
#include "tests/support/GltfReading.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "tools/export/ExportAxes.h"
#include "tools/export/ExportFile.h"
#include "viewer/model/RsmModel.h"

namespace {

class ExportPoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.Ready());
    OrthoView();
    const std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-demo-data '" + demo.Path() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  TestGlContext gl;
  TempDir demo, out;
};

// The viewer's model frame as the document's scene holds it.
Vec3 InScene(Vec3 eye) {
  return Vec3{float(eye.x * SceneAxes[0]), float(eye.y * SceneAxes[1]), float(eye.z * SceneAxes[2])};
}

// Every corner drawn has a corner of the document within tolerance, and the counts agree.
void ExpectSameCorners(const std::vector<std::vector<FedVertex>>& drawn, const GltfCorners& exported) {
  size_t drawnCorners = 0;
  for (const auto& polygon : drawn) drawnCorners += polygon.size();
  ASSERT_EQ(drawnCorners, exported.points.size());
  size_t unmatched = 0;
  for (const auto& polygon : drawn)
    for (const FedVertex& corner : polygon) {
      const Vec3 p = InScene(corner.eye);
      double nearest = 1e30;
      for (const Vec3& q : exported.points)
        nearest = std::min(nearest, std::hypot(double(p.x) - q.x, double(p.y) - q.y, double(p.z) - q.z));
      if (nearest > 2e-3) ++unmatched;
    }
  EXPECT_EQ(unmatched, 0u);
}

struct PoseCase {
  const char* file;
  std::vector<double> seconds;  // moments at the model's keys
};

TEST_F(ExportPoseTest, ExportedCornersAreTheDrawnOnesAtEachMoment) {
  const PoseCase cases[] = {
      {"data/model/village/windmill.rsm", {0, 3, 5}},    // first generation, sails turned by keys a second apart
      {"data/model/highlands/windpump.rsm2", {0, 0.5, 1.5}},  // second generation, keys in frames
      {"data/model/ruins/arch.rsm", {0}},
      {"data/model/highlands/banner.rsm2", {0}},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.file);
    GameFiles files;
    const std::string document = out.Path() + "/pose.glb";
    const ExportFacts facts = ExportFile(files, demo.Path(), demo.Path() + "/" + c.file, document);
    ASSERT_EQ(facts.problem, "");
    tinygltf::Model read;
    std::string problem;
    ASSERT_TRUE(LoadGltf(document, read, problem)) << problem;

    RsmModel model;
    ASSERT_TRUE(model.Load(demo.Path(), demo.Path() + "/" + c.file, NoGlTextureMaker(), &files));
    model.PrepareDrawing();
    const Vec3 at = model.ShownAlonePosition();
    for (double seconds : c.seconds) {
      SCOPED_TRACE(seconds);
      // A first-generation node's clock counts milliseconds of its keys.
      for (RsmNode& node : model.nodes) node.animClock = int32_t(std::lround(seconds * 1000));
      const auto drawn = Feedback([&] { model.Draw(at.x, at.y, at.z, 0, 0, 0, 1, 1, 1, MorvicFrame(seconds)); });
      ExpectSameCorners(drawn, SceneCorners(read, seconds));
    }
  }
}

}  // namespace
