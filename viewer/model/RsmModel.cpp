#include "viewer/model/RsmModel.h"

#include "viewer/model/RsmReading.h"
#include "gamedata/ByteCursor.h"
#include "gamedata/GameFiles.h"

bool RsmModel::Load(const std::string& gameFolder, const std::string& modelPath, const TextureMaker& maker,
                    GameFiles* files) {
  std::optional<std::vector<uint8_t>> bytes = files ? files->Read(modelPath) : ReadGameFile(modelPath);
  if (!bytes) return false;
  LoadBytes(bytes->data(), bytes->size(), gameFolder, maker);
  return true;
}

void RsmModel::LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder, const TextureMaker& maker) {
  // A record is filled afresh, also when it was loaded before.
  *this = RsmModel();
  ByteCursor file(data, size);
  // The header (signature, version and the rest) is kept but nothing in it is looked at.
  file.Read(header.data(), header.size());

  textureNames = ReadRecords<RsmName>(file, 40, ReadName);
  textureCount = static_cast<int32_t>(textureNames.size());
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

  // The node count stored in the file is not trusted; zero words end the list.
  nodes.assign(MaxNodes, RsmNode());
  while (nodeCount < MaxNodes && ProbeNext(file) != 0) {
    nodes[nodeCount].Read(file, glTextures, textureAlpha, nodeCount == 0);
    ++nodeCount;
  }
  nodes[0].isSingle = nodeCount == 1;

  LinkNodes();
  ComputeBounds();
}

void RsmModel::LinkNodes() {
  parents.assign(nodeCount, -1);
  if (nodeCount > 0) parents[0] = 0;
  // Of several nodes bearing the parent's name the last in the file wins.
  for (int32_t d = 0; d < nodeCount; ++d) {
    for (int32_t j = 1; j < nodeCount; ++j) {
      if (j != d && NamesEqual(nodes[j].parentName, nodes[d].linkName)) parents[j] = d;
    }
  }
}

void RsmModel::ComputeBounds() {
  if (nodes.empty()) return;
  RsmNode& root = nodes[0];
  root.ComputeBounds();
  boxMax = root.boxMax;
  boxMin = root.boxMin;
  for (int32_t i = 1; i < nodeCount; ++i) {
    if (parents[i] != 0) continue;
    RsmNode& child = nodes[i];
    child.ComputeBounds();
    if (child.boxMax.x > boxMax.x) boxMax.x = child.boxMax.x;
    if (child.boxMax.y > boxMax.y) boxMax.y = child.boxMax.y;
    if (child.boxMax.z > boxMax.z) boxMax.z = child.boxMax.z;
    if (child.boxMin.x < boxMin.x) boxMin.x = child.boxMin.x;
    if (child.boxMin.y < boxMin.y) boxMin.y = child.boxMin.y;
    if (child.boxMin.z < boxMin.z) boxMin.z = child.boxMin.z;
  }
  boxCenter = {(boxMin.x + boxMax.x) * 0.5f, (boxMin.y + boxMax.y) * 0.5f, (boxMin.z + boxMax.z) * 0.5f};
}
