#include "tools/inspect/WorldRead.h"

#include <optional>
#include <unordered_set>

#include "gamedata/GameFiles.h"

WorldFiles ReadWorldFiles(const uint8_t* data, size_t size, const std::string& gameFolder,
                          std::vector<TextureRequest>& textures, GameFiles& reading) {
  WorldFiles files;
  files.world = ParseRsw(data, size);

  std::optional<std::vector<uint8_t>> ground = reading.Read(ComposeGamePath(gameFolder, "data", files.world.groundName));
  if (ground) files.ground = ParseGnd(ground->data(), ground->size());
  for (const std::string& name : files.ground.textureNames) textures.push_back(RequestTexture(gameFolder, name, reading));

  std::unordered_set<std::string> asked;
  files.models.resize(files.world.modelNames.size());
  files.loadedFlags.assign(files.world.modelNames.size(), 0);
  for (size_t k = 0; k < files.models.size(); ++k) {
    std::string path = ComposeGamePath(gameFolder, "data\\model", files.world.modelNames[k]);
    std::optional<std::vector<uint8_t>> bytes = path.empty() ? std::nullopt : reading.Read(path);
    if (!bytes) continue;
    files.loadedFlags[k] = 1;
    files.models[k] = ParseRsm(bytes->data(), bytes->size());
    // Within one model every name is asked for, the same name twice included.
    std::vector<std::string> fresh;
    for (const RsmName& field : files.models[k].textureNames) {
      std::string name = NameText(field);
      if (!asked.count(name)) fresh.push_back(name);
    }
    for (const std::string& name : fresh) {
      textures.push_back(RequestTexture(gameFolder, name, reading));
      asked.insert(name);
    }
  }
  return files;
}
