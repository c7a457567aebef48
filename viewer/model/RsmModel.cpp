#include "viewer/model/RsmModel.h"

#include <utility>

#include "gamedata/GameFiles.h"

bool RsmModel::Load(const std::string& gameFolder, const std::string& modelPath, const TextureMaker& maker,
                    GameFiles* files) {
  std::optional<std::vector<uint8_t>> bytes = files ? files->Read(modelPath) : ReadGameFile(modelPath);
  if (!bytes) {
    readResult = ReadResult{ReadStatus::CantOpen, {}};
    return false;
  }
  return LoadBytes(bytes->data(), bytes->size(), gameFolder, maker).Readable();
}

ReadResult RsmModel::LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder,
                               const TextureMaker& maker) {
  RsmData read;
  ReadResult result = ParseRsm(data, size, read);
  // A record is filled afresh, also when it was loaded before.
  *this = RsmModel();
  readResult = result;
  if (!result.Readable()) return result;
  static_cast<RsmModelData&>(*this) = std::move(read);

  glTextures.assign(textureCount, 0);
  textureAlpha.assign(textureCount, 0);
  // Slots whose file another model of the scene has made already share its texture.
  std::vector<int32_t> fresh;
  for (int32_t i = 0; i < textureCount; ++i) {
    bool alphaBlend = false;
    if (maker.reuse && maker.reuse(gameFolder, NameText(textureNames[i]), glTextures[i], alphaBlend))
      textureAlpha[i] = alphaBlend ? 1 : 0;
    else
      fresh.push_back(i);
  }
  std::vector<uint32_t> names(fresh.size(), 0);
  if (!fresh.empty() && maker.generate) maker.generate(static_cast<int>(fresh.size()), names.data());
  for (size_t j = 0; j < fresh.size(); ++j) {
    int32_t i = fresh[j];
    glTextures[i] = names[j];
    bool alphaBlend = false;
    bool made = maker.create && maker.create(gameFolder, NameText(textureNames[i]), glTextures[i], &alphaBlend);
    // A texture that could not be made is drawn with the alpha test.
    textureAlpha[i] = made && alphaBlend ? 1 : 0;
  }

  // Every slot is there for the drawing; the nodes read fill the first ones.
  nodes.assign(MaxNodes, RsmNode());
  for (int32_t i = 0; i < nodeCount; ++i) nodes[i] = RsmNode(std::move(read.nodes[i]), glTextures, textureAlpha);
  return result;
}
