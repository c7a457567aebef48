/*
 * Finds, reads and parses the altitude grid that belongs to a scene. The scene's mode first yields
 * a path to open and a readable name for messages; both modes then share the reading and
 * reporting. Since problem can carry a warning on success, callers must go by the return value.
 */
#include "tools/render/AltitudeRead.h"

#include "gamedata/FileRead.h"
#include "gamedata/GameFiles.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/files/NameForms.h"

bool ReadSceneAltitude(const Scene& scene, GameFiles& files, const std::string& gameFolder, const std::string& path,
                       GatData& grid, std::string& problem) {
  grid = GatData();
  std::string gatPath, name;
  if (scene.mode == SceneMode::World) {
    if (scene.world.gatName.empty()) {
      problem = "the world names no altitude grid";
      return false;
    }
    name = ReadableName(files.Converters(), scene.world.gatName);
    // The path uses the name as stored, not the converted text made for messages.
    gatPath = ComposeGamePath(gameFolder, "data", scene.world.gatName);
  } else if (scene.mode == SceneMode::Ground && path.size() >= 3) {
    // The game keeps a map's three files side by side under one name.
    gatPath = path.substr(0, path.size() - 3) + "gat";
    // For "maps/a.gnd" the path is "maps/a.gat" and the name shown is "a.gat".
    size_t separator = gatPath.find_last_of("/\\");
    name = ReadableName(files.Converters(), gatPath.substr(separator == std::string::npos ? 0 : separator + 1));
  } else {
    problem = "only worlds and grounds have altitude grids";
    return false;
  }
  // Only the world branch can get here with an empty path, as the other one ends in "gat".
  if (gatPath.empty()) {
    problem = "the altitude grid's name " + name + " is too long or leaves the game folder";
    return false;
  }
  FileRead read = files.ReadFile(gatPath);
  ReadResult result = read.Readable() ? ParseGat(read.bytes.data(), read.bytes.size(), grid) : UnreadResult(read);
  if (!result.Readable()) {
    problem = ReadProblemText(name, FileKind::Altitude, result);
    return false;
  }
  if (!grid.warning.empty()) problem = name + ": " + grid.warning;
  return true;
}
