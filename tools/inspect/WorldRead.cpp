#include "tools/inspect/WorldRead.h"

#include <optional>
#include <unordered_set>

#include "gamedata/GameFiles.h"

namespace {

const ReadResult CantOpen{ReadStatus::CantOpen, {}};

}  // namespace

ReadResult ReadWorldFiles(const uint8_t* data, size_t size, const std::string& gameFolder, WorldFiles& files,
                          std::vector<TextureRequest>& textures, GameFiles& reading) {
  files = WorldFiles();
  ReadResult result = ParseRsw(data, size, files.world);
  if (!result.Readable()) return result;

  FileRead ground = reading.ReadFile(ComposeGamePath(gameFolder, "data", files.world.groundName));
  files.groundResult =
      ground.Readable() ? ParseGnd(ground.bytes.data(), ground.bytes.size(), files.ground) : UnreadResult(ground);
  for (const std::string& name : files.ground.textureNames) textures.push_back(RequestTexture(gameFolder, name, reading));
  std::optional<std::vector<uint8_t>> gat = reading.Read(ComposeGamePath(gameFolder, "data", files.world.gatName));
  files.gatResult = gat ? ParseGat(gat->data(), gat->size(), files.gat) : CantOpen;

  std::unordered_set<std::string> asked;
  files.models.resize(files.world.modelNames.size());
  files.modelResults.assign(files.world.modelNames.size(), CantOpen);
  files.loadedFlags.assign(files.world.modelNames.size(), 0);
  for (size_t k = 0; k < files.models.size(); ++k) {
    std::string path = ComposeGamePath(gameFolder, "data\\model", files.world.modelNames[k]);
    FileRead read = path.empty() ? FileRead() : reading.ReadFile(path);
    if (!read.Readable()) {
      files.modelResults[k] = UnreadResult(read);
      continue;
    }
    files.modelResults[k] = ParseRsm(read.bytes.data(), read.bytes.size(), files.models[k]);
    // A file that is not a model we read counts as not loaded, as in the viewer.
    if (!files.modelResults[k].Readable()) continue;
    files.loadedFlags[k] = 1;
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
  return result;
}
