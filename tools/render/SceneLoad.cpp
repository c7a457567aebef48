#include "tools/render/SceneLoad.h"

#include <cstdio>
#include <memory>

#include "gamedata/formats/FileFormat.h"
#include "viewer/shell/Scene.h"
#include "viewer/shell/SceneRead.h"
#include "viewer/map/DrawingBudget.h"
#include "viewer/shell/ViewerState.h"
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

void ForgetScene() {
  viewer.groundMode = false;
  viewer.worldMode = false;
  viewer.ground = Ground();
  viewer.world = World();
  viewer.model.reset();
}

SceneFacts LoadScene(const std::string& gameFolder, const std::string& path) {
  ForgetScene();
  std::snprintf(viewer.gameFolder, sizeof viewer.gameFolder, "%s", gameFolder.c_str());
  SceneFacts facts;
  facts.kind = SceneModeFromName(path.c_str());
  GameFiles& files = viewer.gameFiles;
  files.SetGameFolder(gameFolder);
  TextureMaker maker = NotingMaker(files, facts);
  // As the viewer loads: within the machine's budget, the drawing's buffers made with the load.
  std::shared_ptr<DrawingBudget> budget = NewSceneBudget();
  ReadResult result;
  switch (facts.kind) {
    case FileKind::Ground:
      viewer.groundMode = true;
      viewer.ground.Load(gameFolder, path, maker, &files, budget);
      viewer.ground.PrepareDrawing();
      result = viewer.ground.readResult;
      facts.triangles = GroundTriangles(viewer.ground);
      break;
    case FileKind::World:
      viewer.worldMode = true;
      viewer.world.Load(gameFolder, path, nullptr, maker, &files, budget);
      if (viewer.world.readResult.Readable()) viewer.world.PrepareDrawing();
      result = viewer.world.readResult;
      facts.triangles = WorldTriangles(viewer.world);
      if (!viewer.world.groundName.empty() && !viewer.world.ground.readResult.Readable())
        facts.groundProblem = ReadProblemText(ReadableName(files.Converters(), viewer.world.groundName),
                                              FileKind::Ground, viewer.world.ground.readResult);
      for (size_t k = 0; k < viewer.world.models.size() && k < viewer.world.modelNames.size() &&
                         k < viewer.world.loadedFlags.size();
           ++k) {
        if (viewer.world.loadedFlags[k]) continue;
        std::string name = ReadableName(files.Converters(), viewer.world.modelNames[k]);
        facts.modelsNotLoaded.emplace_back(name,
                                           ReadProblemText(name, FileKind::Model, viewer.world.models[k].readResult));
      }
      break;
    case FileKind::Altitude:  // no name picks it, as in the viewer
    case FileKind::Model:
      viewer.model = std::make_unique<RsmModel>();
      viewer.model->Load(gameFolder, path, maker, &files);
      result = viewer.model->readResult;
      facts.triangles = ModelTriangles(*viewer.model);
      break;
  }
  if (!result.Readable()) facts.problem = SceneFileProblem(path, facts.kind, result);
  return facts;
}
