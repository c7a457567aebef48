// Reading the file to draw into the viewer's state, as the viewer's scene setup
// picks its mode, without titles, log file or message boxes: what a picture
// needs to report is gathered instead.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/formats/FileKind.h"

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
  // The drawing budget's notice (DrawingBudget.h) once it was reached; set after the picture is drawn.
  std::string notice;
};

// The path of file as the viewer would be given it: as typed when that names a
// file, else below the game folder.
std::string ScenePath(const std::string& gameFolder, const std::string& file);

// Drops the scene records of an earlier load (their GL objects went with their context).
void ForgetScene();
// Reads path into the viewer's ground, world or model record by its last three
// characters, with a current GL context.
SceneFacts LoadScene(const std::string& gameFolder, const std::string& path);
