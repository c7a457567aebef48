// Reading helpers shared by the model and node readers, all over the one bounded cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/math/Vec3.h"
#include "gamedata/formats/RsmRecords.h"
#include "gamedata/ByteCursor.h"

// Looks for zero words where a node or a node's key count may begin:
// 2 - the next word is not zero; the cursor is left before it (data follows);
// 1 - one zero word was consumed and the word after it is not zero;
// 0 - two zero words were consumed.
// Bytes past the end of the file read as zeros, so the end of the file gives 0.
int ProbeNext(ByteCursor& file);

// A table of a model file: an int32 count and its whole records (ByteCursor::ReadRecords).
// A count larger than the bytes left can hold cuts the table, and the rest of the
// file then belongs to the cut table and counts as read.
template <typename Record, typename ReadOne>
std::vector<Record> ReadModelTable(ByteCursor& file, size_t recordSize, ReadOne readOne) {
  bool cut = false;
  std::vector<Record> records = file.ReadRecords<Record>(recordSize, readOne, &cut);
  if (cut) file.Skip(file.Remaining());
  return records;
}

// A name field kept whole, as stored.
RsmName ReadName(ByteCursor& file);
Vec3 ReadVec3(ByteCursor& file);
