#include "tools/render/SceneLoad.h"

#include <memory>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/FileFormat.h"
#include "viewer/map/DrawingBudget.h"
#include "viewer/platform/Platform.h"
#include "viewer/shell/SceneRead.h"
#include "viewer/texture/TextureMaker.h"

namespace {

uint64_t GroundTriangles(const Ground& ground) {
  uint64_t quads = 0;
  for (const GroundCell& cell : ground.cells)
    quads += (ground.SurfaceAt(cell.topSurface) != nullptr) + (ground.SurfaceAt(cell.frontSurface) != nullptr) +
             (ground.SurfaceAt(cell.rightSurface) != nullptr);
  return quads * 2;
}

uint64_t ModelTriangles(const RsmModel& model) {
  uint64_t faces = 0;
  if (model.IsSecondGeneration()) {
    for (const Rsm2NodeData& node : model.rsm2.data.nodes) faces += node.faces.size();
  } else {
    for (const RsmNode& node : model.nodes) faces += node.faces.size();
  }
  return faces;
}

uint64_t WorldTriangles(const World& world) {
  uint64_t triangles = GroundTriangles(world.ground);
  for (const WorldInstance& instance : world.instances) {
    size_t m = static_cast<size_t>(instance.modelIndex);
    if (m < world.models.size() && m < world.loadedFlags.size() && world.loadedFlags[m])
      triangles += ModelTriangles(world.models[m]);
  }
  return triangles;
}

// The viewer's maker, noting for each texture file whether the game folder has it
// (a missing one is drawn as the viewer draws it, from its fallback).
TextureMaker NotingMaker(GameFiles& files, SceneFacts& facts) {
  auto messages = std::make_shared<TextureMessages>();  // noted, never shown: the index tells
  TextureMaker maker = GlTextureMaker(std::make_shared<TextureBudget>(), messages, &files);
  auto create = maker.create;
  maker.create = [create, &files, &facts](const std::string& gameFolder, const std::string& fileName,
                                          uint32_t texture, bool* alphaBlend) {
    if (!facts.texturesFound.count(fileName) && !facts.texturesMissing.count(fileName)) {
      std::string path = ComposeGamePath(gameFolder, "data\\texture", fileName);
      FileRead read;
      if (!path.empty() && files.Resolve(path).empty()) read = files.ReadFile(path);
      bool there = !path.empty() && (!files.Resolve(path).empty() || read.Readable());
      if (read.status == FileReadStatus::Encrypted) facts.texturesEncrypted.emplace(fileName, read.archive);
      else (there ? facts.texturesFound : facts.texturesMissing).insert(fileName);
    }
    return create(gameFolder, fileName, texture, alphaBlend);
  };
  return maker;
}

}  // namespace

std::string ScenePath(const std::string& gameFolder, const std::string& file) {
  if (file.empty() || file[0] == '/' || !ResolveGamePath(file).empty()) return file;
  std::string folder = gameFolder;
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + file;
}

SceneFacts LoadScene(Scene& scene, GameFiles& files, const std::string& gameFolder, const std::string& path) {
  scene.Forget();
  SceneFacts facts;
  facts.kind = SceneModeFromName(path.c_str());
  scene.mode = facts.kind;
  const size_t separator = path.find_last_of("/\\");
  scene.fileName = path.substr(separator == std::string::npos ? 0 : separator + 1);
  files.SetGameFolder(gameFolder);
  TextureMaker maker = NotingMaker(files, facts);
  // As the viewer loads: within the machine's budget, the drawing's buffers made with the load.
  scene.drawingBudget = std::make_shared<DrawingBudget>(DrawingBudgetFor(PhysicalMemoryBytes()));
  std::shared_ptr<DrawingBudget> budget = scene.drawingBudget;
  ReadResult result;
  switch (facts.kind) {
    case FileKind::Ground:
      scene.ground.Load(gameFolder, path, maker, &files, budget);
      scene.ground.PrepareDrawing();
      result = scene.ground.readResult;
      facts.triangles = GroundTriangles(scene.ground);
      break;
    case FileKind::World: {
      World& world = scene.world;
      world.Load(gameFolder, path, nullptr, maker, &files, budget);
      if (world.readResult.Readable()) world.PrepareDrawing();
      result = world.readResult;
      facts.triangles = WorldTriangles(world);
      if (!world.groundName.empty() && !world.ground.readResult.Readable())
        facts.groundProblem = ReadProblemText(ReadableName(files.Converters(), world.groundName), FileKind::Ground,
                                              world.ground.readResult);
      for (size_t k = 0; k < world.models.size() && k < world.modelNames.size() && k < world.loadedFlags.size(); ++k) {
        if (world.loadedFlags[k]) continue;
        std::string name = ReadableName(files.Converters(), world.modelNames[k]);
        facts.modelsNotLoaded.emplace_back(name, ReadProblemText(name, FileKind::Model, world.models[k].readResult));
      }
      break;
    }
    case FileKind::Altitude:  // no name picks it, as in the viewer
    case FileKind::Model:
      scene.model = std::make_unique<RsmModel>();
      scene.model->Load(gameFolder, path, maker, &files);
      result = scene.model->readResult;
      if (result.Readable()) scene.model->PrepareDrawing();
      facts.triangles = ModelTriangles(*scene.model);
      break;
  }
  if (!result.Readable()) facts.problem = SceneFileProblem(path, facts.kind, result);
  return facts;
}
