#include <cstdio>
#include <unordered_map>

#include "viewer/map/World.h"
#include "gamedata/ByteCursor.h"
#include "gamedata/GameFiles.h"
#include "viewer/shell/ViewerState.h"

namespace {

constexpr size_t FirstRecordOffset = 302;
constexpr size_t RecordSize = 252;
constexpr size_t NameSize = 40;

// A 40-byte name field: the text up to its first NUL, or all 40 bytes.
std::string ReadName(ByteCursor& cursor) {
  char field[NameSize];
  cursor.Read(field, NameSize);
  size_t length = 0;
  while (length < NameSize && field[length] != '\0') ++length;
  return std::string(field, length);
}

}  // namespace

bool World::Load(const std::string& gameFolder, const std::string& path, WindowHandle window,
                 const TextureMaker& maker, GameFiles* files) {
  GameFiles own;
  GameFiles& reading = files ? *files : own;
  // A file that can't be read loads as an empty one: no ground, no instances.
  std::vector<uint8_t> bytes = reading.Read(path).value_or(std::vector<uint8_t>());
  LoadBytes(bytes.data(), bytes.size(), gameFolder, window, maker, &reading);
  return true;
}

void World::LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder, WindowHandle window,
                      const TextureMaker& maker, GameFiles* files) {
  GameFiles own;
  GameFiles& reading = files ? *files : own;
  ByteCursor cursor(data, size);

  cursor.Seek(46);
  std::string groundName = ReadName(cursor);
  ReadName(cursor);  // a second file name, not used

  SetTitleText(window, "Morvic : Loading Ground");
  ground.Load(gameFolder, ComposeGamePath(gameFolder, "data", groundName), maker, &reading);

  // Records run until the first empty name; a record cut short by the end of the file counts as none.
  cursor.Seek(FirstRecordOffset);
  instances.clear();
  std::vector<std::string> names;
  while (cursor.Fits(1, RecordSize)) {
    size_t start = cursor.Position();
    std::string name = ReadName(cursor);
    if (name.empty()) break;
    WorldInstance instance;
    cursor.Skip(120);
    instance.position = {cursor.ReadFloat(), cursor.ReadFloat(), cursor.ReadFloat()};
    instance.rotation = {cursor.ReadFloat(), cursor.ReadFloat(), cursor.ReadFloat()};
    instance.scale = {cursor.ReadFloat(), cursor.ReadFloat(), cursor.ReadFloat()};
    cursor.Seek(start + RecordSize);
    instances.push_back(instance);
    names.push_back(std::move(name));
  }
  instanceCount = static_cast<int32_t>(instances.size());

  // Distinct names in order of first appearance, compared byte for byte (case counts).
  std::unordered_map<std::string, int32_t> indexOfName;
  modelNames.clear();
  for (size_t i = 0; i < names.size(); ++i) {
    auto [entry, inserted] = indexOfName.emplace(names[i], static_cast<int32_t>(modelNames.size()));
    if (inserted) modelNames.push_back(names[i]);
    instances[i].modelIndex = entry->second;
  }
  modelCount = static_cast<int32_t>(modelNames.size());
  models = std::vector<RsmModel>(modelNames.size());
  loadedFlags.assign(modelNames.size(), 0);

  // Models that name one texture file share one texture: made once, bound once per frame.
  MadeTextures made;
  TextureMaker modelMaker = SharingMaker(maker, made);
  FILE* log = std::fopen("sortie.txt", "w");
  for (int32_t k = 0; k < modelCount; ++k) {
    const std::string& name = modelNames[k];
    SetTitleText(window, "Morvic : Loading Models (%d\\%d) : %s", k + 1, modelCount,
                 ReadableName(reading.Converters(), name).c_str());
    std::string modelPath = ComposeGamePath(gameFolder, "data\\model", name);
    loadedFlags[k] = !modelPath.empty() && models[k].Load(gameFolder, modelPath, modelMaker, &reading) ? 1 : 0;
    if (log) std::fprintf(log, "%d %d %s\n", loadedFlags[k], k + 1, name.c_str());
  }
  if (log) std::fclose(log);
  modelReaches.clear();
  for (const RsmModel& model : models) modelReaches.push_back(ComputeModelReach(model));

  SetTitleText(window, "Morvic : Displaying");
}
