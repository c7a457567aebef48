/*
 * Turns one ground, world or model file into a glTF document and reports what went into it.
 * ExportFile loads the file with the viewer's own classes through a texture maker without GL, then
 * lets the matching exporter add its parts to one GltfBuilder below the root made by AddRoot. The
 * TextureLibrary shares that builder, and both live for a single call. A file that is refused
 * returns before Write, so nothing reaches the disk; otherwise Count reads the totals and Write
 * comes last.
 */
#include "tools/export/ExportFile.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "gamedata/GameFiles.h"
#include "tools/export/ExportAxes.h"
#include "tools/export/ExportTextures.h"
#include "tools/export/GroundExport.h"
#include "tools/export/ModelExport.h"
#include "tools/export/WorldExport.h"
#include "viewer/map/Ground.h"
#include "viewer/map/Water.h"
#include "viewer/model/RsmModel.h"
#include "viewer/shell/SceneNotice.h"
#include "viewer/shell/SceneRead.h"
#include "viewer/texture/TextureMaker.h"

namespace {

// Picks the form of the output: out.GLTF gives true and a document with files beside it, anything
// else a single binary file. Without the length test size() - 5 would wrap round.
bool EndsWithGltf(const std::string& path) {
  if (path.size() < 5) return false;
  std::string ending = path.substr(path.size() - 5);
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ending == ".gltf";
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return ReadableName(slash == std::string::npos ? path : path.substr(slash + 1));
}

// Makes the document's scene, whose one root is the parent handed to the exporters. Its scale
// takes a game point (10, 5, 10) to (2, 1, -2) metres, so what hangs below it stays in game units.
int AddRoot(GltfBuilder& builder, const std::string& name) {
  tinygltf::Node root;
  root.name = name;
  root.scale = {SceneAxes[0], SceneAxes[1], SceneAxes[2]};
  const int index = builder.AddNode(root);
  tinygltf::Scene scene;
  scene.name = name;
  scene.nodes = {index};
  builder.Model().scenes.push_back(scene);
  builder.Model().defaultScene = 0;
  return index;
}

// Called once all parts are in the builder. Model() has no const form, hence the cast; nothing is
// changed. Missing names that read the same as text fall together in the set.
void Count(const GltfBuilder& builder, const TextureLibrary& textures, ExportFacts& facts) {
  tinygltf::Model& model = const_cast<GltfBuilder&>(builder).Model();
  facts.nodes = model.nodes.size();
  facts.meshes = model.meshes.size();
  facts.materials = model.materials.size();
  facts.pictures = model.images.size();
  for (const std::string& name : textures.Missing()) facts.texturesMissing.insert(ReadableName(name));
}

}  // namespace

ExportFacts ExportFile(GameFiles& files, const std::string& gameFolder, const std::string& path,
                       const std::string& output) {
  const auto start = std::chrono::steady_clock::now();
  ExportFacts facts;
  facts.kind = FileKindFromName(path.c_str());
  files.SetGameFolder(gameFolder);
  const TextureMaker maker = NoGlTextureMaker();
  GltfBuilder builder(!EndsWithGltf(output));
  TextureLibrary textures(builder, files, gameFolder);
  const std::string name = BaseName(path);
  ReadResult result;
  bool written = false;
  // Each return goes through this, so the time is taken for refused files too.
  auto finish = [&]() {
    facts.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return facts;
  };

  if (facts.kind == FileKind::Ground) {
    auto ground = std::make_unique<Ground>();
    ground->Load(gameFolder, path, maker, &files);
    if (!ground->readResult.Readable()) facts.problem = SceneFileProblem(path, facts.kind, ground->readResult);
    else if (!GroundHasCells(*ground)) facts.problem = NoCellsText(name, *ground);
    if (!facts.problem.empty()) return finish();
    const int root = AddRoot(builder, name);
    const GroundCounts counts = AddGround(builder, textures, *ground, GroundWaterPlan(*ground), root);
    // Each water cell is one quad: 100 ground triangles and 10 water cells make 120.
    facts.triangles = counts.triangles + 2 * counts.waterCells;
  } else if (facts.kind == FileKind::World) {
    auto world = std::make_unique<World>();
    world->Load(gameFolder, path, nullptr, maker, &files);
    if (!world->readResult.Readable()) {
      facts.problem = SceneFileProblem(path, facts.kind, world->readResult);
      return finish();
    }
    const int root = AddRoot(builder, name);
    if (!AddWorld(builder, textures, files, *world, name, root, facts)) return finish();
  } else {
    // Every kind other than ground and world is read as a model.
    auto model = std::make_unique<RsmModel>();
    model->Load(gameFolder, path, maker, &files);
    if (!model->readResult.Readable()) facts.problem = SceneFileProblem(path, facts.kind, model->readResult);
    else if (!ModelHasFaces(*model)) facts.problem = NoFacesText(name, *model);
    if (!facts.problem.empty()) return finish();
    const int root = AddRoot(builder, name);
    ModelMeshes meshes = AddModelMeshes(builder, textures, *model);
    AnimationChannels animation;
    // Where the viewer shows it alone: a second-generation model moved onto its box.
    const Vec3 at = model->ShownAlonePosition();
    // The copy comes before AddAnimation, which takes the channels object handed to this call.
    const int top = AddModelCopy(builder, *model, meshes, name, at, Vec3{}, Vec3{1, 1, 1}, animation);
    builder.AddChild(root, top);
    AddAnimation(builder, animation, name);
    facts.triangles = meshes.triangles;
    facts.animationSeconds = meshes.seconds;
    facts.distinctModels = 1;
    facts.instances = 1;
  }
  Count(builder, textures, facts);
  std::string reason;
  written = builder.Write(output, reason);
  if (!written) facts.problem = "can't write " + output + ": " + reason;
  return finish();
}
