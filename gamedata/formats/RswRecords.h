// The object records of a world file, one reader per type. Each reads exactly
// its record's bytes from the cursor, after the type field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/ByteCursor.h"
#include "gamedata/formats/RswData.h"

// What changes in the records from one version to the next.
struct RswRecordShape {
  bool soundCycle = true;  // 2.0 on
  bool modelByte = false;  // 2.6 on, from a build that the sources disagree on
  bool modelWord = false;  // 2.7 on
};

// A placed model as its record holds it.
struct RswModelRecord {
  std::string fileName;  // relative to data\model
  WorldInstance placement;  // without its model index
};

// Bytes after the type field; 0 for a type we don't know.
size_t RswRecordSize(int32_t type, const RswRecordShape& shape);

Vec3 ReadRswVec3(ByteCursor& cursor);

RswModelRecord ReadRswModel(ByteCursor& cursor, const RswRecordShape& shape);
RswLight ReadRswLight(ByteCursor& cursor);
RswSound ReadRswSound(ByteCursor& cursor, const RswRecordShape& shape);
RswEffect ReadRswEffect(ByteCursor& cursor);
