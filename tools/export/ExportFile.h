// One file of a game folder (a model, a ground or a world) read as the viewer reads
// it and written as a glTF document.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/formats/FileKind.h"

class GameFiles;

struct ExportFacts {
  FileKind kind = FileKind::Model;
  std::string problem;  // empty when the file was written
  uint64_t nodes = 0, meshes = 0, triangles = 0, materials = 0, pictures = 0;
  uint64_t instances = 0, distinctModels = 0, lights = 0;
  double animationSeconds = 0;
  // Textures by their names as text.
  std::set<std::string> texturesMissing;
  // A world's models that were not loaded, with why, and why its ground was not.
  std::vector<std::pair<std::string, std::string>> modelsNotLoaded;
  std::string groundProblem;
  double seconds = 0;
};

// Reads path (as the viewer is given it) through files and writes output (.glb, or
// .gltf with its buffer and pictures beside it). A file the viewer would refuse
// writes nothing, and problem says why, in the viewer's words.
ExportFacts ExportFile(GameFiles& files, const std::string& gameFolder, const std::string& path,
                       const std::string& output);
