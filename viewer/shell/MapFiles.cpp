/*
 * Reads the altitude grid and fog entry that go with a ground or world, after the scene's mode and
 * file name are set and, in world mode, the world is read. ReadMapFiles clears the old results,
 * then runs two independent steps: a failed grid leaves its reason in gatProblem, and fog is still
 * looked up.
 */
#include "viewer/shell/MapFiles.h"

#include "gamedata/GameFiles.h"
#include "gamedata/formats/FileFormat.h"

namespace {

std::string NameOf(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Swaps the last three characters without checking for a dot. Only an exact "GND" or "RSW" picks
// the upper form: "a.GND" gives "a.GAT", while "a.Gnd" gives "a.gat". A path under three
// characters comes back unchanged.
std::string WithEnding(const std::string& path, const char* lower, const char* upper) {
  if (path.size() < 3) return path;
  const bool upperCase = path.compare(path.size() - 3, 3, "GND") == 0 || path.compare(path.size() - 3, 3, "RSW") == 0;
  return path.substr(0, path.size() - 3) + (upperCase ? upper : lower);
}

void ReadGat(Scene& scene, GameFiles& files, const std::string& gameFolder, const std::string& path) {
  const std::string shown = ReadableName(scene.fileName);
  std::string gatPath;
  std::string gatName;
  if (scene.mode == SceneMode::World) {
    if (scene.world.gatName.empty()) {
      scene.gatProblem = shown + " has no GAT file: it names none";
      return;
    }
    gatPath = ComposeGamePath(gameFolder, "data", scene.world.gatName);
    gatName = ReadableName(scene.world.gatName);
  } else {
    gatPath = GatBesideGround(path);
    gatName = ReadableName(NameOf(gatPath));
  }
  FileRead read = files.ReadFile(gatPath);
  ReadResult result = read.Readable() ? ParseGat(read.bytes.data(), read.bytes.size(), scene.gat) : UnreadResult(read);
  if (!result.Readable()) {
    // Drops whatever a failed parse left behind, so this message goes with an empty grid.
    scene.gat = GatData();
    scene.gatProblem = shown + " has no GAT file: " + ReadProblemText(gatName, FileKind::Altitude, result);
    return;
  }
  // The grid itself is kept here, so gatProblem being set doesn't mean gat is empty.
  if (!scene.cellTints.Build(scene.gat, scene.drawingBudget.get()))
    scene.gatProblem = shown + ": its GAT file's cells are not drawn, for want of room";
}

void ReadFog(Scene& scene, GameFiles& files, const std::string& gameFolder) {
  std::optional<std::vector<uint8_t>> table = files.Read(ComposeGamePath(gameFolder, "data", "fogparametertable.txt"));
  // No table is not reported; mapFog just stays unset.
  if (!table) return;
  const std::string world = scene.mode == SceneMode::World ? scene.fileName : WithEnding(scene.fileName, "rsw", "RSW");
  const std::vector<FogEntry> entries = ParseFogTable(table->data(), table->size());
  if (const FogEntry* entry = FindFog(entries, world)) scene.mapFog = *entry;
}

}  // namespace

std::string GatBesideGround(const std::string& groundPath) { return WithEnding(groundPath, "gat", "GAT"); }

void ReadMapFiles(Scene& scene, GameFiles& files, const std::string& gameFolder, const std::string& path) {
  // Cleared before the mode test, so a model scene ends up without an earlier map's grid or fog.
  scene.gat = GatData();
  scene.cellTints = CellTints();
  scene.gatProblem.clear();
  scene.mapFog.reset();
  if (scene.mode != SceneMode::World && scene.mode != SceneMode::Ground) return;
  ReadGat(scene, files, gameFolder, path);
  ReadFog(scene, files, gameFolder);
}
