// A world file (RSW) as plain records: the ground it names, its water and light
// settings, every placed model object, the list of distinct model names the
// objects point into, and the light, sound and effect objects beside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/FileFormat.h"
#include "gamedata/formats/WaterSettings.h"
#include "gamedata/math/Vec3.h"

// One placed model object, its nine floats exactly as the file stores them.
struct WorldInstance {
  int32_t modelIndex = 0;  // into the distinct model names
  Vec3 position;
  Vec3 rotation;  // degrees about x, y and z
  Vec3 scale;
  // After the collision type, kept as stored and not drawn: a byte from 2.6 (0 in
  // every real record) and a word from 2.7 (mostly FF FF FF FF, other values with a
  // top byte of FF differing between instances of one model; meaning unknown).
  uint8_t modelByte = 0;
  int32_t modelWord = 0;
};

// The sun and the light it gives the models.
struct RswLighting {
  int32_t longitude = 45;  // degrees
  int32_t latitude = 45;
  Vec3 diffuse;  // RGB
  Vec3 ambient;  // RGB
  float shadowAlpha = 0;
};

// Four numbers stored after the light; the game leaves them unused.
struct RswBounds {
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t left = 0;
  int32_t right = 0;
};

// A point light; the ground's lightmaps already hold its light.
struct RswLight {
  std::string name;
  Vec3 position;
  Vec3 colour;  // RGB, may be above 1
  float range = 0;
};

struct RswSound {
  std::string name;
  std::string waveName;  // the sound file
  Vec3 position;
  float volume = 0;
  int32_t width = 0;
  int32_t height = 0;
  float range = 0;
  float cycle = 4;  // seconds between plays; stored from 2.0 on, 0 means the default
};

struct RswEffect {
  std::string name;
  Vec3 position;
  int32_t effectId = 0;
  float emitSpeed = 0;  // in frames at 60 per second
  float parameters[4] = {0, 0, 0, 0};
};

// Object types as the file numbers them.
enum class RswObjectType : int32_t { Model = 1, Light = 2, Sound = 3, Effect = 4 };

// How the parts of the layout that published descriptions disagree on were read.
// Each file is read with the better-documented choice first and with the other
// one only when the first does not end the object list where it should.
struct RswLayout {
  // 2.4 only: a 32-bit build and a flag as in 2.5, instead of 2.2's one build byte.
  bool headerAs25 = false;
  // 2.6 and later: model records carry one more byte from this build on (162 or 186).
  int32_t modelByteFromBuild = 162;
  // 2.7: a count-prefixed list between the bounds and the object count, as the
  // game's 2.7 worlds have it; read without it only when that does not fit.
  bool listBeforeObjects = true;
  // The object list ends exactly where the quadtree (65,520 bytes) or the file begins.
  bool objectsEndExactly = false;
};

struct RswData {
  FileVersion version;
  uint32_t build = 0;  // 2.2 on: one byte, 2.5 on: 32 bits
  uint8_t flag = 0;    // 2.5 on
  RswLayout layout;
  std::string groundName;  // relative to the game folder's data folder
  std::string gatName;     // the altitude grid (GAT), relative to the data folder as well
  bool hasWater = false;   // before 2.6; later worlds keep their water in the ground
  WaterSettings water;
  RswLighting lighting;
  RswBounds bounds;
  // 2.7: the list before the object count (real files: 16 values, FFFEF3E7 then
  // FFFFFFFF; meaning unknown). Its length as stored, and the values the file holds.
  int32_t headerListCount = 0;
  std::vector<int32_t> headerList;

  int32_t objectCount = 0;  // as stored; more than were read when the list ends early
  int32_t instanceCount = 0;
  std::vector<WorldInstance> instances;  // in file order
  int32_t modelCount = 0;
  // In order of first appearance, compared byte for byte (House.rsm and
  // house.rsm are two models), relative to data\model.
  std::vector<std::string> modelNames;
  // Model objects left unplaced because a position, rotation or scale is NaN or infinite.
  int32_t skippedModelCount = 0;
  std::vector<RswLight> lights;
  std::vector<RswSound> sounds;
  std::vector<RswEffect> effects;
};

// "GRSW" in the versions whose layout ParseRsw follows.
extern const FileFormat RswFormat;

// Reads a world file's bytes into world: the header, water, light and bounds,
// the list of 2.7, then the objects by their count, each by its type and that
// type's size. Only model objects become instances; once a model object has an
// empty file name no later one is placed. An unknown type, or a record cut
// short by the end of the file, ends the list and keeps what came before. A file
// that is not a world file, or of a version not in RswFormat, leaves world empty.
[[nodiscard]] ReadResult ParseRsw(const uint8_t* data, size_t size, RswData& world);
