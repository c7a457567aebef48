// Reading the file to draw into a scene of the tool's own, as the viewer's scene
// setup picks its mode, without titles, log file or message boxes: what a picture
// needs to report is gathered instead.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/formats/FileKind.h"
#include "viewer/shell/Scene.h"

class GameFiles;

struct SceneFacts {
  FileKind kind = FileKind::Model;
  std::string problem;  // empty when the file was read
  uint64_t triangles = 0;  // of the whole scene: ground quads count two, placed models each time
  // Textures by their names in the game's files (CP949 bytes).
  std::set<std::string> texturesFound;
  std::set<std::string> texturesMissing;
  // Textures an archive holds encrypted in a way we can't read, with that archive.
  std::set<std::pair<std::string, std::string>> texturesEncrypted;
  // A world's models that were not loaded, with why (names as text).
  std::vector<std::pair<std::string, std::string>> modelsNotLoaded;
  // Why a world's ground was not read; empty when it was, or when the world names none.
  std::string groundProblem;
  // Why the altitude grid asked for (--gat) was not read, or was read cut short.
  std::string altitudeProblem;
  // The drawing budget's notice (DrawingBudget.h) once it was reached; set after the picture is drawn.
  std::string notice;
};

// The path of file as the viewer would be given it: as typed when that names a
// file, else below the game folder.
std::string ScenePath(const std::string& gameFolder, const std::string& file);

// Reads path into the scene's ground, world or model record by its last three
// characters, through files, with a current GL context; the drawing's buffers are
// made with the load, within this machine's drawing budget, as the viewer's are.
SceneFacts LoadScene(Scene& scene, GameFiles& files, const std::string& gameFolder, const std::string& path);
