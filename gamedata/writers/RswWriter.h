// Writes world files (RSW) the way the viewer reads them: the ground name at 46,
// a second name at 86 and 252-byte model object records from 302.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RswObject {
  std::string modelName;  // relative to data\model, at most 40 bytes
  float position[3] = {0, 0, 0};
  float rotation[3] = {0, 0, 0};
  float scale[3] = {1, 1, 1};
};

struct RswFile {
  std::string groundName;                 // relative to data
  std::string secondName = "unused.gat";  // read and not used
  std::vector<RswObject> objects;
  bool emptyRecordAtEnd = true;  // a record with an empty name ends the list
  uint8_t filler = 0;            // the bytes the viewer never interprets
};

std::vector<uint8_t> MakeRsw(const RswFile& file);
