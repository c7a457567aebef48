#include "viewer/model/RsmModel.h"

#include <utility>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/Rsm2Data.h"
#include "viewer/model/ModelTextures.h"

bool RsmModel::Load(const std::string& gameFolder, const std::string& modelPath, const TextureMaker& maker,
                    GameFiles* files) {
  FileRead read = files ? files->ReadFile(modelPath) : GameFiles().ReadFile(modelPath);
  if (!read.Readable()) {
    readResult = UnreadResult(read);
    return false;
  }
  return LoadBytes(read.bytes.data(), read.bytes.size(), gameFolder, maker).Readable();
}

ReadResult RsmModel::LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder,
                               const TextureMaker& maker) {
  // A record is filled afresh, also when it was loaded before.
  if (IsRsm2(data, size)) {
    Rsm2Data read;
    ReadResult result = ParseRsm2(data, size, read);
    *this = RsmModel();
    readResult = result;
    if (result.Readable()) TakeRsm2(std::move(read), gameFolder, maker);
    return result;
  }
  RsmData read;
  ReadResult result = ParseRsm(data, size, read);
  *this = RsmModel();
  readResult = result;
  if (!result.Readable()) return result;
  static_cast<RsmModelData&>(*this) = std::move(read);

  std::vector<std::string> names;
  for (int32_t i = 0; i < textureCount; ++i) names.push_back(NameText(textureNames[i]));
  MakeModelTextures(names, gameFolder, maker, glTextures, textureAlpha, &textureDropping);

  // Every slot is there for the drawing; the nodes read fill the first ones.
  nodes.assign(MaxNodes, RsmNode());
  for (int32_t i = 0; i < nodeCount; ++i)
    nodes[i] = RsmNode(std::move(read.nodes[i]), glTextures, textureAlpha, textureDropping);
  return result;
}

Vec3 RsmModel::ShownAlonePosition() const {
  if (!secondGeneration || rsm2.ReachEmpty()) return Vec3{};
  // The placement moves by (x, -y, z) and mirrors y: the box top lands on y = 0.
  const Vec3& low = rsm2.ReachMin();
  const Vec3& high = rsm2.ReachMax();
  return Vec3{-(low.x + high.x) / 2, -high.y, -(low.z + high.z) / 2};
}

void RsmModel::TakeRsm2(Rsm2Data read, const std::string& gameFolder, const TextureMaker& maker) {
  secondGeneration = true;
  rsm2.Take(std::move(read), gameFolder, maker);
}
