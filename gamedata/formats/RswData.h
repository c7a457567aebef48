// A world file (RSW) as plain records: the ground it names, every placed model
// object, and the list of distinct model names the objects point into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/FileFormat.h"
#include "gamedata/math/Vec3.h"

// One placed model object, its nine floats exactly as the file stores them.
struct WorldInstance {
  int32_t modelIndex = 0;  // into the distinct model names
  Vec3 position;
  Vec3 rotation;  // degrees about x, y and z
  Vec3 scale;
};

struct RswData {
  std::string groundName;  // relative to the game folder's data folder
  int32_t instanceCount = 0;
  std::vector<WorldInstance> instances;  // in file order
  int32_t modelCount = 0;
  // In order of first appearance, compared byte for byte (House.rsm and
  // house.rsm are two models), relative to data\model.
  std::vector<std::string> modelNames;
};

// "GRSW" in the versions whose layout ParseRsw follows.
extern const FileFormat RswFormat;

// Reads a world file's bytes into world: the ground name at 46, then 252-byte
// model object records from 302 up to the first with an empty name. A record
// cut short by the end of the file counts as none. A file that is not a world
// file, or of a version not in RswFormat, leaves world empty.
[[nodiscard]] ReadResult ParseRsw(const uint8_t* data, size_t size, RswData& world);
