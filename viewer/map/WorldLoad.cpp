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
  FileRead read = reading.ReadFile(path);
  if (!read.Readable()) {
    Empty(UnreadResult(read));
    return true;
  }
  LoadBytes(read.bytes.data(), read.bytes.size(), gameFolder, progress, maker, &reading, std::move(budget));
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

  auto tell = [&](WorldProgress::Step step, int32_t number, const std::string& name) {
    return !progress || progress(WorldProgress{step, number, modelCount, name});
  };
  KeepGoing keepGoing;
  if (progress) keepGoing = [&] { return tell(WorldProgress::Step::Working, 0, std::string()); };

  if (!tell(WorldProgress::Step::Ground, 0, std::string())) return result;
  ground.Load(gameFolder, ComposeGamePath(gameFolder, "data", groundName), maker, &reading, std::move(budget),
              keepGoing);
  if (!GoOn(keepGoing)) return result;

  models = std::vector<RsmModel>(modelNames.size());
  loadedFlags.assign(modelNames.size(), 0);
  // Models that name one texture file share one texture: made once, bound once per frame.
  MadeTextures made;
  TextureMaker modelMaker = SharingMaker(maker, made);
  for (int32_t k = 0; k < modelCount; ++k) {
    const std::string& name = modelNames[k];
    if (!tell(WorldProgress::Step::Model, k + 1, name)) return result;
    std::string modelPath = ComposeGamePath(gameFolder, "data\\model", name);
    if (modelPath.empty())
      models[k].readResult =
          ReadResult{ReadStatus::CantOpen, {}, {}, "its name leads out of the game folder or is too long"};
    loadedFlags[k] = !modelPath.empty() && models[k].Load(gameFolder, modelPath, modelMaker, &reading) ? 1 : 0;
  }
  modelReaches.clear();
  for (const RsmModel& model : models) {
    if (!GoOn(keepGoing)) return result;
    modelReaches.push_back(ComputeModelReach(model));
  }
  if (!GoOn(keepGoing)) return result;
  // A ground with water of its own made it when it loaded; otherwise the world's block lies over it.
  if (!ground.hasWater)
    ground.waterSurface.Load(WorldWaterPlan(*this, ground), ground, gameFolder, maker, &ground.Budget());
  return result;
}
