// Loading a world: its records as read, the ground it names, then each distinct
// model once, all through one texture maker.
#include <optional>
#include <utility>

#include "gamedata/GameFiles.h"
#include "viewer/map/World.h"

bool World::Load(const std::string& gameFolder, const std::string& path, const WorldProgressReport& progress,
                 const TextureMaker& maker, GameFiles* files, std::shared_ptr<DrawingBudget> budget) {
  GameFiles own;
  GameFiles& reading = files ? *files : own;
  std::optional<std::vector<uint8_t>> bytes = reading.Read(path);
  if (!bytes) {
    Empty(ReadResult{ReadStatus::CantOpen, {}});
    return true;
  }
  LoadBytes(bytes->data(), bytes->size(), gameFolder, progress, maker, &reading, std::move(budget));
  return true;
}

void World::Empty(const ReadResult& result) {
  static_cast<RswData&>(*this) = RswData();
  models.clear();
  ground = Ground();
  loadedFlags.clear();
  modelReaches.clear();
  staticBatches.Forget();
  readResult = result;
}

ReadResult World::LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder,
                            const WorldProgressReport& progress, const TextureMaker& maker, GameFiles* files,
                            std::shared_ptr<DrawingBudget> budget) {
  GameFiles own;
  GameFiles& reading = files ? *files : own;
  RswData read;
  ReadResult result = ParseRsw(data, size, read);
  Empty(result);
  // Not a world we read: no ground, no models, no progress to tell.
  if (!result.Readable()) return result;
  static_cast<RswData&>(*this) = std::move(read);

  if (progress) progress(WorldProgress{WorldProgress::Step::Ground, 0, modelCount, std::string()});
  ground.Load(gameFolder, ComposeGamePath(gameFolder, "data", groundName), maker, &reading, std::move(budget));

  models = std::vector<RsmModel>(modelNames.size());
  loadedFlags.assign(modelNames.size(), 0);
  // Models that name one texture file share one texture: made once, bound once per frame.
  MadeTextures made;
  TextureMaker modelMaker = SharingMaker(maker, made);
  for (int32_t k = 0; k < modelCount; ++k) {
    const std::string& name = modelNames[k];
    if (progress) progress(WorldProgress{WorldProgress::Step::Model, k + 1, modelCount, name});
    std::string modelPath = ComposeGamePath(gameFolder, "data\\model", name);
    if (modelPath.empty()) models[k].readResult = ReadResult{ReadStatus::CantOpen, {}};
    loadedFlags[k] = !modelPath.empty() && models[k].Load(gameFolder, modelPath, modelMaker, &reading) ? 1 : 0;
  }
  modelReaches.clear();
  for (const RsmModel& model : models) modelReaches.push_back(ComputeModelReach(model));
  // A ground with water of its own made it when it loaded; otherwise the world's block lies over it.
  if (!ground.hasWater)
    ground.waterSurface.Load(WorldWaterPlan(*this, ground), ground, gameFolder, maker, &ground.Budget());
  return result;
}
