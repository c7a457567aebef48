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

// Reads an int32 count and that many records of recordSize bytes with readOne.
// The file's counts are not trusted: a negative count gives no records, and a
// count larger than the bytes left gives the whole records that are there; the
// rest of the file then belongs to the cut array and counts as read. So a
// truncated file yields what it holds and nothing is allocated beyond its size.
template <typename Record, typename ReadOne>
std::vector<Record> ReadRecords(ByteCursor& file, size_t recordSize, ReadOne readOne) {
  int32_t count = file.ReadInt32();
  if (count <= 0) return {};
  bool cut = !file.Fits(count, recordSize);
  size_t fitting = cut ? file.Remaining() / recordSize : static_cast<size_t>(count);
  std::vector<Record> records;
  records.reserve(fitting);
  for (size_t i = 0; i < fitting; ++i) records.push_back(readOne(file));
  if (cut) file.Skip(file.Remaining());
  return records;
}

RsmName ReadName(ByteCursor& file);
Vec3 ReadVec3(ByteCursor& file);
