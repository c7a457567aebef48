// A model exported to glTF and read back stands where the viewer draws it: every
// corner the drawing sends (GL feedback) is a corner of the document's triangles,
// through the document's node tree and the scene's axes, at time 0 and, for the
// animated windmill and wind pump, at later moments of their keys; every real model
// where the viewer's poses put it; and a ground's quads with their texture coordinates.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/Rsm2Pose.h"
#include "gamedata/formats/RsmPose.h"
#include "tests/gl/RsmGlSupport.h"
#include "tests/support/GltfReading.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "tools/export/ExportAxes.h"
#include "tools/export/ExportFile.h"
#include "viewer/map/Ground.h"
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

namespace {

// Points by a grid of cells of the tolerance's size, for finding a near one among many.
class PointGrid {
 public:
  PointGrid(const std::vector<Vec3>& points, double cellIn) : cell(cellIn) {
    for (const Vec3& p : points) cells[Key(p, 0, 0, 0)].push_back(p);
  }
  bool Near(Vec3 p, double tolerance) const {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          auto found = cells.find(Key(p, dx, dy, dz));
          if (found == cells.end()) continue;
          for (const Vec3& q : found->second)
            if (std::hypot(double(p.x) - q.x, double(p.y) - q.y, double(p.z) - q.z) <= tolerance) return true;
        }
    return false;
  }

 private:
  std::array<long long, 3> Key(Vec3 p, int dx, int dy, int dz) const {
    return {std::llround(std::floor(p.x / cell)) + dx, std::llround(std::floor(p.y / cell)) + dy,
            std::llround(std::floor(p.z / cell)) + dz};
  }
  double cell;
  std::map<std::array<long long, 3>, std::vector<Vec3>> cells;
};

// Where the viewer's poses put every corner of a model shown alone at time 0.
std::vector<Vec3> PosedCorners(const RsmModel& model) {
  std::vector<Vec3> corners;
  const Vec3 at = model.ShownAlonePosition();
  const Affine placement = RsmPlacement(at, Vec3{}, Vec3{1, 1, 1});
  auto add = [&](const Affine& frame, Vec3 v) {
    const double in[3] = {v.x, v.y, v.z};
    double out[3];
    frame.Apply(in, out);
    corners.push_back(InScene(Vec3{float(out[0]), float(out[1]), float(out[2])}));
  };
  if (model.IsSecondGeneration()) {
    const Rsm2Data& data = model.rsm2.data;
    const std::vector<Matrix4> matrices = Rsm2NodeMatrices(data, 0);
    for (size_t n = 0; n < data.nodes.size(); ++n) {
      Affine node;
      for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) node.m[r][c] = matrices[n][size_t(c * 4 + r)];
      for (int r = 0; r < 3; ++r) node.t[r] = matrices[n][size_t(12 + r)];
      const Affine frame = placement * Scale(Vec3{1, -1, 1}) * node;
      const Rsm2NodeData& records = data.nodes[n];
      for (const Rsm2Face& face : records.faces) {
        bool valid = true;
        for (int c = 0; c < 3; ++c)
          valid = valid && face.vertexIds[c] < records.vertices.size() && face.texCoordIds[c] < records.texCoords.size();
        if (valid)
          for (int c = 0; c < 3; ++c) add(frame, records.vertices[face.vertexIds[c]]);
      }
    }
    return corners;
  }
  std::vector<const RsmNodeData*> nodes;
  for (const RsmNode& node : model.nodes) nodes.push_back(&node);
  const RsmPose pose = RsmPoseAt(model, nodes, placement);
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (!pose.reached[n]) continue;
    const RsmNodeData& node = *nodes[n];
    for (const RsmFace& face : node.faces) {
      bool valid = true;
      for (int c = 0; c < 3; ++c)
        valid = valid && face.vertexIndex[c] >= 0 && size_t(face.vertexIndex[c]) < node.vertices.size() &&
                face.texCoordIndex[c] >= 0 && size_t(face.texCoordIndex[c]) < node.texCoords.size();
      if (valid)
        for (int c = 0; c < 3; ++c) add(pose.meshFrames[n], node.vertices[size_t(face.vertexIndex[c])]);
    }
  }
  return corners;
}

// The real models, whose node matrices, scales and keys are not ours: the document's
// node tree (matrices split into turns and scales) puts every corner where the poses do.
TEST(ExportPoseRealTest, RealModelsStandWhereThePosesPutThem) {
  const std::string real = MORVIC_REALDATA_DIR;
  if (!std::filesystem::is_directory(real)) GTEST_SKIP() << "no real game files in " << real;
  struct Folder {
    std::string game, models, ending;
  };
  const Folder folders[] = {{real, "data/model/prontera_re", ".rsm"}, {real + "/rsm2", "data/model", ".rsm2"}};
  TempDir out;
  size_t checked = 0;
  for (const Folder& folder : folders) {
    const std::string models = folder.game + "/" + folder.models;
    if (!std::filesystem::is_directory(models)) continue;
    GameFiles files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(models)) {
      if (entry.path().extension() != folder.ending) continue;
      SCOPED_TRACE(entry.path().string());
      const std::string path = entry.path().string();
      const ExportFacts facts = ExportFile(files, folder.game, path, out.Path() + "/real.glb");
      ASSERT_EQ(facts.problem, "");
      tinygltf::Model read;
      std::string problem;
      ASSERT_TRUE(LoadGltf(out.Path() + "/real.glb", read, problem)) << problem;
      const GltfCorners exported = SceneCorners(read, 0);
      RsmModel model;
      model.Load(folder.game, path, NoGlTextureMaker(), &files);
      const std::vector<Vec3> posed = PosedCorners(model);
      ASSERT_EQ(posed.size(), exported.points.size());
      // Far corners keep float precision: a share of the model's reach.
      double reach = 1;
      for (const Vec3& p : posed) reach = std::max({reach, double(std::fabs(p.x)), double(std::fabs(p.y)), double(std::fabs(p.z))});
      const double tolerance = 1e-3 + 1e-5 * reach;
      const PointGrid grid(exported.points, tolerance);
      size_t far = 0;
      for (const Vec3& p : posed) far += !grid.Near(p, tolerance);
      EXPECT_EQ(far, 0u);
      ++checked;
    }
  }
  std::printf("%zu real models checked\n", checked);
}

}  // namespace

namespace {

struct CornerWithUv {
  Vec3 point;
  float s, t;
};

// Every corner of the polygons draw sends, with its texture coordinates, however many,
// and the triangles they make.
std::vector<CornerWithUv> FedCorners(const std::function<void()>& draw, size_t& triangles) {
  triangles = 0;
  std::vector<GLfloat> buffer(1 << 22);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  std::vector<CornerWithUv> corners;
  for (GLint i = 0; i < used;) {
    const GLfloat token = buffer[size_t(i++)];
    if (token == GL_PASS_THROUGH_TOKEN) {
      ++i;
      continue;
    }
    if (token != GL_POLYGON_TOKEN) break;
    const int count = int(buffer[size_t(i++)]);
    triangles += size_t(std::max(0, count - 2));
    for (int v = 0; v < count; ++v, i += 11) {
      const GLfloat* f = &buffer[size_t(i)];
      corners.push_back({InScene(Vec3{f[0] - 400, f[1] - 300, (0.5f - f[2]) * 2000}), f[7], f[8]});
    }
  }
  return corners;
}

// A ground's quads lie where the viewer lays them, with its texture coordinates: every
// corner drawn is a corner of the document's ground meshes, at the same place and coordinates.
TEST_F(ExportPoseTest, GroundCornersAndCoordinatesAreTheDrawnOnes) {
  GameFiles files;
  const std::string document = out.Path() + "/ground.glb";
  const ExportFacts facts = ExportFile(files, demo.Path(), demo.Path() + "/data/ruins.gnd", document);
  ASSERT_EQ(facts.problem, "");
  tinygltf::Model read;
  std::string problem;
  ASSERT_TRUE(LoadGltf(document, read, problem)) << problem;
  // The document's ground corners (the water's planes left out) in the scene's frame.
  std::vector<CornerWithUv> exported;
  const Affine axes = Scale(Vec3{float(SceneAxes[0]), float(SceneAxes[1]), float(SceneAxes[2])});
  size_t groundTriangles = 0;
  for (const tinygltf::Node& node : read.nodes) {
    if (node.mesh < 0 || node.name.rfind("water", 0) == 0) continue;
    for (const tinygltf::Primitive& primitive : read.meshes[size_t(node.mesh)].primitives) {
      const std::vector<float> points = AccessorFloats(read, primitive.attributes.at("POSITION"));
      const std::vector<float> uvs = AccessorFloats(read, primitive.attributes.at("TEXCOORD_0"));
      groundTriangles += points.size() / 9;
      for (size_t c = 0; c * 3 + 2 < points.size(); ++c) {
        const double in[3] = {points[c * 3], points[c * 3 + 1], points[c * 3 + 2]};
        double p[3];
        axes.Apply(in, p);
        exported.push_back({Vec3{float(p[0]), float(p[1]), float(p[2])}, uvs[c * 2], uvs[c * 2 + 1]});
      }
    }
  }
  Ground ground;
  ground.Load(demo.Path(), demo.Path() + "/data/ruins.gnd", NoGlTextureMaker(), &files);
  ground.PrepareDrawing();
  size_t drawnTriangles = 0;
  const std::vector<CornerWithUv> drawn = FedCorners([&] { ground.Draw(MorvicFrame()); }, drawnTriangles);
  ASSERT_EQ(drawnTriangles, groundTriangles);
  size_t unmatched = 0;
  for (const CornerWithUv& d : drawn) {
    bool found = false;
    for (const CornerWithUv& e : exported)
      if (std::fabs(d.point.x - e.point.x) < 2e-3 && std::fabs(d.point.y - e.point.y) < 2e-3 &&
          std::fabs(d.point.z - e.point.z) < 2e-3 && std::fabs(d.s - e.s) < 1e-4 && std::fabs(d.t - e.t) < 1e-4) {
        found = true;
        break;
      }
    unmatched += !found;
  }
  EXPECT_EQ(unmatched, 0u);
}

}  // namespace
