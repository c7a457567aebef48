// Loading a ground file: its records as read, then a texture made for every name
// of its texture table, in file order.
#include "viewer/map/Ground.h"

#include <optional>
#include <utility>
#include <vector>

#include "gamedata/GameFiles.h"

bool Ground::Load(const std::string& gameFolder, const std::string& path, const TextureMaker& maker,
                  GameFiles* files, std::shared_ptr<DrawingBudget> budget, const KeepGoing& keepGoing) {
  FileRead read = files ? files->ReadFile(path) : GameFiles().ReadFile(path);
  if (!read.Readable()) {
    Clear();
    drawingBudget = budget ? std::move(budget) : std::make_shared<DrawingBudget>();
    readResult = UnreadResult(read);
    return true;
  }
  LoadBytes(read.bytes.data(), read.bytes.size(), gameFolder, maker, std::move(budget), keepGoing);
  return true;
}

ReadResult Ground::LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder,
                             const TextureMaker& maker, std::shared_ptr<DrawingBudget> budget,
                             const KeepGoing& keepGoing) {
  GndData read;
  ReadResult result = ParseGnd(data, size, read);
  Clear();
  drawingBudget = budget ? std::move(budget) : std::make_shared<DrawingBudget>();
  readResult = result;
  // A file we don't read was parsed as empty: no textures are asked for.
  static_cast<GndData&>(*this) = std::move(read);
  textureIds.assign(textureCount, 0);
  if (textureCount > 0 && maker.generate) maker.generate(textureCount, textureIds.data());
  if (maker.create)
    for (int32_t i = 0; i < textureCount; ++i) {
      if (!GoOn(keepGoing)) return result;
      maker.create(gameFolder, textureNames[i], textureIds[i], nullptr);
    }
  if (!GoOn(keepGoing)) return result;
  // A ground of 1.8 or later carries its own water; older ones have none until a world gives them some.
  waterSurface.Load(GroundWaterPlan(*this), *this, gameFolder, maker, drawingBudget.get());
  return result;
}
