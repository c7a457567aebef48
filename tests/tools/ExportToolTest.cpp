// morvic-export as a user runs it: every model, ground and world of the demo folder
// and of the real game files through the Khronos validator and read again by
// Assimp (and Blender, where it is installed), a world's copies of a model sharing its meshes, and the files it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/writers/Rsm2Writer.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/GltfReading.h"
#include "tests/support/HouseField.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

struct ExportRun {
  int exitCode = -1;
  std::string errors;
};

ExportRun RunExport(const std::vector<std::string>& arguments, const std::string& workingDirectory) {
  Process exporter(BinPath("morvic-export"), arguments, workingDirectory,
                   EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
  ExportRun run;
  if (!exporter.Wait(300000, run.exitCode)) run.exitCode = -1;
  run.errors = exporter.ErrorOutput();
  return run;
}

std::string CommandOutput(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return text;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  pclose(pipe);
  return text;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

std::vector<std::string> Documents(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".glb" || entry.path().extension() == ".gltf") found.push_back(entry.path().string());
  std::sort(found.begin(), found.end());
  return found;
}

// The validator's report per file, or nothing (and a skip) where the test step did not install it.
bool ValidatorThere() { return fs::exists(fs::path(MORVIC_NPM_DIR) / "node_modules" / "gltf-validator"); }

std::vector<nlohmann::json> Validate(const std::vector<std::string>& files) {
  std::vector<nlohmann::json> reports;
  const size_t batch = 40;  // within the length of a command line
  for (size_t first = 0; first < files.size(); first += batch) {
    std::string command = "node " + Quoted(std::string(MORVIC_SOURCE_DIR) + "/tests/tools/ValidateGltf.js") + " " +
                          Quoted(MORVIC_NPM_DIR);
    for (size_t i = first; i < files.size() && i < first + batch; ++i) command += " " + Quoted(files[i]);
    std::istringstream lines(CommandOutput(command));
    for (std::string line; std::getline(lines, line);) reports.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return reports;
}

// Every file validates with no error; the warnings' kinds are printed for the record.
void ExpectValid(const std::vector<std::string>& files) {
  const std::vector<nlohmann::json> reports = Validate(files);
  ASSERT_EQ(reports.size(), files.size());
  size_t warnings = 0;
  std::map<std::string, int> kinds;
  for (const nlohmann::json& report : reports) {
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["errors"].get<int>(), 0) << report.dump();
    warnings += report["warnings"].get<size_t>();
    for (const auto& [code, count] : report["codes"].items()) kinds[code] += count.get<int>();
  }
  std::string summary;
  for (const auto& [code, count] : kinds) summary += " " + code + " x" + std::to_string(count);
  std::printf("glTF validator: %zu files, %zu warnings;%s\n", files.size(), warnings, summary.c_str());
}

// What Assimp reads as stored (no post-processing, which drops faces of no area): nodes, meshes (glTF's primitives, each once however often used) and faces.
struct AssimpCounts {
  long nodes = -1, meshes = -1, faces = -1;
};

AssimpCounts AssimpInfo(const std::string& file) {
  AssimpCounts counts;
  std::istringstream lines(CommandOutput("assimp info " + Quoted(file) + " -r 2>&1"));
  for (std::string line; std::getline(lines, line);) {
    auto value = [&](const char* name, long& out) {
      // The first line of each name: the mesh list's heading starts as the count does.
      if (out < 0 && line.rfind(name, 0) == 0) out = std::atol(line.c_str() + std::strlen(name));
    };
    value("Nodes:", counts.nodes);
    value("Meshes:", counts.meshes);
    value("Faces:", counts.faces);
  }
  return counts;
}

// The counts Assimp must find, from the test's own reading of the document.
AssimpCounts ExpectedCounts(const tinygltf::Model& model) {
  AssimpCounts counts{long(model.nodes.size()), 0, 0};
  for (const tinygltf::Mesh& mesh : model.meshes)
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
      ++counts.meshes;
      counts.faces += long(model.accessors[size_t(primitive.attributes.at("POSITION"))].count / 3);
    }
  return counts;
}

class ExportDemoFolder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game = new TempDir();
    const std::string command = "'" + BinPath("morvic-demo-data") + "' '" + game->Path() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() {
    delete game;
    game = nullptr;
  }
  static TempDir* game;
  TempDir work;
};
TempDir* ExportDemoFolder::game = nullptr;

// Each kind of the demo as a batch: every file written, listed in index.json with
// its counts, valid, and read by Assimp with the counts the document holds.
TEST_F(ExportDemoFolder, EveryFileIsWrittenValidAndReadByAssimp) {
  for (const char* kind : {"models", "grounds", "worlds"}) {
    SCOPED_TRACE(kind);
    const std::string out = work / kind;
    ExportRun run = RunExport({game->Path(), "--all", kind, "-o", out}, work.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json index = ReadJson(out + "/index.json");
    ASSERT_FALSE(index.is_discarded());
    ASSERT_GE(index["files"].size(), 2u);
    for (const nlohmann::json& entry : index["files"]) {
      SCOPED_TRACE(entry.dump());
      ASSERT_TRUE(entry["error"].is_null());
      const std::string document = out + "/" + entry["output"].get<std::string>();
      tinygltf::Model model;
      std::string problem;
      ASSERT_TRUE(LoadGltf(document, model, problem)) << problem;
      const GltfCorners corners = SceneCorners(model, 0);
      EXPECT_EQ(corners.triangles, entry["triangles"].get<size_t>());
      EXPECT_EQ(model.nodes.size(), entry["nodes"].get<size_t>());
      EXPECT_GT(corners.triangles, 0u);
      const AssimpCounts expected = ExpectedCounts(model), read = AssimpInfo(document);
      EXPECT_EQ(read.nodes, expected.nodes);
      EXPECT_EQ(read.meshes, expected.meshes);
      EXPECT_EQ(read.faces, expected.faces);
    }
    if (!ValidatorThere()) {
      std::printf("gltf-validator is not installed in %s (scripts/test.sh installs it): not validated\n", MORVIC_NPM_DIR);
      continue;
    }
    ExpectValid(Documents(out));
  }
}

// A .gltf keeps its buffer and pictures beside it, and is as valid as the .glb.
TEST_F(ExportDemoFolder, GltfWithItsFilesBesideIt) {
  ExportRun run = RunExport({game->Path(), "data/highlands.rsw", "-o", work / "world/highlands.gltf"}, work.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(fs::exists(work / "world/highlands.bin"));
  EXPECT_TRUE(fs::exists(work / "world/highlands_0.png"));
  tinygltf::Model model;
  std::string problem;
  ASSERT_TRUE(LoadGltf(work / "world/highlands.gltf", model, problem)) << problem;
  EXPECT_FALSE(model.animations.empty());  // the wind pump turns
  if (ValidatorThere()) ExpectValid({work / "world/highlands.gltf"});
}

// Files the viewer refuses give no document and the viewer's reason; in a batch the
// damaged one is listed with its reason and the rest written.
TEST_F(ExportDemoFolder, RefusedFilesWriteNothing) {
  TempDir folder;
  fs::copy(game->Path(), folder.Path(), fs::copy_options::recursive);
  folder.Write("data/model/broken.rsm", std::string("NOTAMODEL, whatever it says"));
  folder.Write("data/model/cut.rsm", std::string("GRSM\x01\x04", 6));
  folder.Write("data/empty.rsw", std::string("GRSW\x02\x01", 6));
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"data/model/broken.rsm", "is not a model file"},
      {"data/model/missing.rsm", "missing.rsm: No such file or directory"},
      {"data/model/cut.rsm", "cut.rsm has no faces to draw"},
      {"data/empty.rsw", "Nothing else of the world can be drawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string out = work / "refused.glb";
    ExportRun run = RunExport({folder.Path(), c.file, "-o", out}, work.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(out));
  }

  const std::string out = work / "models";
  ExportRun run = RunExport({folder.Path(), "--all", "models", "-o", out}, work.Path());
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  const nlohmann::json index = ReadJson(out + "/index.json");
  ASSERT_FALSE(index.is_discarded());
  EXPECT_EQ(index["failed"], 2);
  size_t written = 0;
  for (const nlohmann::json& entry : index["files"]) {
    const std::string file = entry["file"];
    if (file == "data/model/broken.rsm" || file == "data/model/cut.rsm") {
      EXPECT_TRUE(entry["output"].is_null());
      EXPECT_FALSE(entry["error"].is_null()) << entry.dump();
      continue;
    }
    EXPECT_TRUE(fs::exists(out + "/" + entry["output"].get<std::string>())) << entry.dump();
    ++written;
  }
  EXPECT_GE(written, 10u);
}

// A world's copies of a model refer to its meshes: the document grows with the
// distinct models, by little more than a few nodes per copy.
TEST_F(ExportDemoFolder, CopiesOfAModelShareItsMeshes) {
  TempDir folder;
  fs::copy(game->Path(), folder.Path(), fs::copy_options::recursive);
  folder.Write("data/field.gnd", FieldGround("grass.bmp"));
  struct Row {
    int windmills, pines;
  };
  const Row rows[] = {{1, 0}, {10, 0}, {100, 0}, {1, 1}, {100, 100}};
  std::vector<uintmax_t> sizes;
  std::vector<size_t> meshes;
  for (const Row& row : rows) {
    RswFile world;
    world.groundName = "field.gnd";
    for (int i = 0; i < row.windmills + row.pines; ++i) {
      RswObject object;
      object.modelName = i < row.windmills ? "village\\windmill.rsm" : "nature\\tree\\pine.rsm";
      object.position[0] = float(i % 20) * 10;
      object.position[2] = float(i / 20) * 10;
      world.objects.push_back(object);
    }
    const std::string name = "w" + std::to_string(row.windmills) + "_" + std::to_string(row.pines);
    folder.Write("data/" + name + ".rsw", MakeRsw(world));
    const std::string out = work / (name + ".glb");
    ExportRun run = RunExport({folder.Path(), "data/" + name + ".rsw", "-o", out}, work.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    tinygltf::Model model;
    std::string problem;
    ASSERT_TRUE(LoadGltf(out, model, problem)) << problem;
    sizes.push_back(fs::file_size(out));
    meshes.push_back(model.meshes.size());
  }
  const uintmax_t windmill = sizes[0], pineAdded = sizes[3] - sizes[0];
  EXPECT_EQ(meshes[0], meshes[1]);
  EXPECT_EQ(meshes[0], meshes[2]);
  EXPECT_EQ(meshes[3], meshes[4]);
  EXPECT_GT(meshes[3], meshes[0]);
  // 99 more windmills cost less than a tenth of a windmill's mesh bytes each ...
  const uintmax_t perCopy = (sizes[2] - sizes[0]) / 99;
  EXPECT_LT(perCopy, 1500u) << "windmill world " << windmill;
  // ... and a second model costs more than a copy does.
  EXPECT_GT(pineAdded, perCopy);
}

// The real game files, where they are: every file of each folder written and valid.
class ExportRealData : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ExportRealData, EveryFileIsWrittenAndValid) {
  const std::string folder = std::string(MORVIC_REALDATA_DIR) + "/" + GetParam().first;
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no real game files in " << folder;
  TempDir work;
  const std::string out = work / "out";
  ExportRun run = RunExport({folder, "--all", GetParam().second, "-o", out}, work.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json index = ReadJson(out + "/index.json");
  ASSERT_FALSE(index.is_discarded());
  EXPECT_EQ(index["failed"], 0);
  if (!ValidatorThere()) GTEST_SKIP() << "gltf-validator is not installed in " << MORVIC_NPM_DIR;
  ExpectValid(Documents(out));
}

INSTANTIATE_TEST_SUITE_P(Folders, ExportRealData,
                         ::testing::Values(std::make_pair(".", "models"), std::make_pair(".", "worlds"),
                                           std::make_pair(".", "grounds"), std::make_pair("rsm2", "models"),
                                           std::make_pair("newer", "worlds")),
                         [](const auto& folder) {
                           const std::string first = folder.param.first;
                           return (first == "." ? std::string("top") : first) + "_" + folder.param.second;
                         });

}  // namespace

namespace {

// Blender (Debian's, headless) as a second reader: the world's objects and the
// animated model's action as the document holds them, and a picture Cycles renders
// of each that is not blank. Skipped where Blender is not installed.
TEST_F(ExportDemoFolder, BlenderReadsAndRendersTheDocuments) {
  if (std::system("command -v blender >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "blender is not installed (scripts/test.sh installs it)";
  struct Case {
    const char* file;
    bool animated;
  };
  const Case cases[] = {{"data/meadow.rsw", true}, {"data/model/highlands/windpump.rsm2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string document = work / "blender.glb", picture = work / "blender.png";
    ExportRun run = RunExport({game->Path(), c.file, "-o", document}, work.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    tinygltf::Model model;
    std::string problem;
    ASSERT_TRUE(LoadGltf(document, model, problem)) << problem;
    const std::string output =
        CommandOutput("blender -b --factory-startup --python " + Quoted(std::string(MORVIC_SOURCE_DIR) + "/scripts/blender-render.py") +
                      " -- " + Quoted(document) + " " + Quoted(picture) + " 160 90 4 2>&1");
    const size_t at = output.find("morvic-blender: ");
    ASSERT_NE(at, std::string::npos) << output;
    const nlohmann::json read = nlohmann::json::parse(output.substr(at + 16, output.find('\n', at) - at - 16), nullptr, false);
    ASSERT_FALSE(read.is_discarded()) << output;
    EXPECT_EQ(read["objects"].get<size_t>(), model.nodes.size());
    // The longest channel's last time, within a frame of Blender's 24.
    double seconds = 0;
    for (const tinygltf::Animation& animation : model.animations)
      for (const tinygltf::AnimationSampler& sampler : animation.samplers)
        seconds = std::max(seconds, model.accessors[size_t(sampler.input)].maxValues[0]);
    EXPECT_EQ(seconds > 0, c.animated);
    EXPECT_NEAR(read["seconds"].get<double>(), seconds, 1.0 / 24);

    int width = 0, height = 0, channels = 0;
    std::ifstream in(picture, std::ios::binary);
    ASSERT_TRUE(in) << output;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                               &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 160);
    // Not blank: the model's or ground's colours differ from the sky's somewhere.
    std::set<int> colours;
    for (int i = 0; i < width * height; ++i)
      colours.insert((pixels[i * 3] / 16) * 256 + (pixels[i * 3 + 1] / 16) * 16 + pixels[i * 3 + 2] / 16);
    stbi_image_free(const_cast<unsigned char*>(pixels));
    EXPECT_GT(colours.size(), 20u);
  }
}

}  // namespace

namespace {

// Numbers no real model holds: not numbers, no axis, keys out of order, a node matrix
// that flattens or mirrors, faces pointing past the lists. What is written is still a
// valid document.
TEST_F(ExportDemoFolder, HostileNumbersStillGiveValidDocuments) {
  const float nan = std::nanf("");
  auto triangle = [](RsmFileNode& node) { AddTriangle(node, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}); };
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  {
    RsmFile file;
    file.textures = {"missing.bmp"};
    RsmFileNode root;
    root.name = "root";
    root.textureIndices = {0, 7};
    triangle(root);
    AddTriangle(root, {nan, 0, 0}, {0, nan, 0}, {0, 0, 0}, 1);  // no point, and a slot naming no texture
    root.faces.push_back(RsmFileFace{{0, 1, 99}, {0, 1, 2}, 0, 0});  // past the vertices: not drawn
    root.rotAxis = {0, 0, 0};
    root.rotAngle = 1;
    RsmFileNode child;
    child.name = "child";
    child.parentName = "root";
    child.matrix = {1, 0, 0, 0, 0, 0, 0, 0, -1};  // flat and mirrored
    child.scale = {nan, 0, -2};
    triangle(child);
    child.keys = {{100, 0, 0, 0, 0}, {50, 0, 1, 0, 0}, {100, 1, 0, 0, 0}, {-5, 0, 0, 0, 1}};
    file.nodes = {root, child};
    file.shadeType = 2;
    files.emplace_back("data/model/hostile.rsm", MakeRsm(file));
  }
  {
    Rsm2Data model;
    model.version = {2, 3};
    model.animationLength = 40;
    model.framesPerSecond = nan;
    model.shadeType = 2;
    model.textureNames = {"missing.tga"};
    Rsm2NodeData node;
    node.name = "sheared";
    node.matrix = {1, 0.5f, 0, 0, 1, 0, 0, 0, 0};  // shears and flattens
    node.textureIndices = {0};
    node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    node.texCoords = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Rsm2Face face;
    face.vertexIds = {0, 1, 2};
    face.texCoordIds = {0, 1, 2};
    face.smoothGroups = {1, 2};
    node.faces = {face, face};
    node.rotKeys = {{0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {80, 1, 0, 0, 0}};
    node.scaleKeys = {{10, {nan, 1, 1}, 0}};
    node.posKeys = {{-3, {1, 2, 3}, 0}, {20, {1e30f, 0, 0}, 0}};
    Rsm2NodeData child = node;
    child.name = "child";
    child.parentName = "sheared";
    child.rotKeys.clear();
    model.rootNames = {"sheared"};
    model.nodes = {node, child};
    files.emplace_back("data/model/hostile.rsm2", WriteRsm2(model));
  }
  TempDir folder;
  std::vector<std::string> documents;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    folder.Write(name, std::string(bytes.begin(), bytes.end()));
    const std::string out = work / (fs::path(name).filename().string() + ".glb");
    ExportRun run = RunExport({folder.Path(), name, "-o", out}, work.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("texture not found: missing."), std::string::npos) << run.errors;
    tinygltf::Model model;
    std::string problem;
    ASSERT_TRUE(LoadGltf(out, model, problem)) << problem;
    documents.push_back(out);
  }
  if (ValidatorThere()) ExpectValid(documents);
}

}  // namespace
