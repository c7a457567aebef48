// Writes world files (RSW) of every version the viewer reads: the header with
// its build, water, light and bounds, then the objects by count and type, and
// optionally the quadtree. By default a 2.1 file of model objects, which puts
// the ground name at 46 and model file names at 302 + 252 k.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/formats/RswData.h"

// One object of any type; the fields of the other types are not written.
struct RswObject {
  std::string modelName;  // model file relative to data\model, at most 80 bytes
  float position[3] = {0, 0, 0};
  float rotation[3] = {0, 0, 0};
  float scale[3] = {1, 1, 1};
  // Any number: types the reader does not know end its list.
  int32_t type = static_cast<int32_t>(RswObjectType::Model);
  std::string name{};  // the object's own name: 40 bytes for a model, 80 for the others
  // Model only.
  std::string nodeName{};
  uint8_t modelByte = 0;    // 2.6 on, when the file has the byte
  int32_t modelWord = -1;   // 2.7 on
  // Light: position, colour and range. Sound: name, wave, position, volume,
  // width, height, range and (from 2.0) cycle. Effect: position, id, emit speed, parameters.
  float colour[3] = {1, 1, 1};
  float range = 0;
  std::string waveName{};
  float volume = 1;
  int32_t width = 0;
  int32_t height = 0;
  float cycle = 4;
  int32_t effectId = 0;
  float emitSpeed = 0;
  float parameters[4] = {0, 0, 0, 0};
};

struct RswFile {
  std::string groundName;                 // relative to data
  std::string gatName = "unused.gat";  // the altitude grid, relative to data
  std::vector<RswObject> objects;
  bool emptyRecordAtEnd = true;  // a model object with an empty name ends the placed models
  uint8_t filler = 0;            // the bytes the viewer never interprets

  uint8_t major = 2;
  uint8_t minor = 1;
  uint32_t build = 0;  // one byte in 2.2 to 2.4, 32 bits from 2.5
  uint8_t flag = 0;    // 2.5 on
  // 2.4 only: the header as 2.5 lays it out (a 32-bit build and the flag).
  bool headerAs25 = false;
  // 2.6 on: whether model records carry the extra byte; by default from build 162.
  std::optional<bool> modelByte;
  WaterSettings water;  // written before 2.6
  RswLighting lighting;
  RswBounds bounds;
  // 2.7 on: the list between the bounds and the object count, as the game's worlds
  // hold it; not written when unset.
  std::optional<std::vector<int32_t>> headerList = std::vector<int32_t>{-68633, -1, -1, -1};
  std::optional<int32_t> headerListCountField;  // written in place of the list's length
  std::optional<int32_t> objectCountField;  // written in place of the number of objects
  bool quadtree = false;  // 65,520 bytes after the objects, as 2.1 and later have
};

std::vector<uint8_t> MakeRsw(const RswFile& file);
