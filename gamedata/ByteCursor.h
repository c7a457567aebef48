// A read cursor over bytes in memory that never leaves them: reads past the end
// give zero bytes (what the model format's probe rules want), and counts can be
// checked against what is left before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A fixed-size name field of the game's files (40 or 80 bytes of 8-bit text) as
// its text: up to the first NUL, or every byte when it has none.
std::string FixedFieldText(const char* field, size_t size);

class ByteCursor {
 public:
  ByteCursor(const uint8_t* dataIn, size_t sizeIn) : data(dataIn), size(sizeIn) {}

  size_t Position() const { return position; }
  size_t Size() const { return size; }
  size_t Remaining() const { return size - position; }
  bool AtEnd() const { return position >= size; }

  // Moves to an absolute offset, at most to the end.
  void Seek(size_t offset) { position = offset < size ? offset : size; }
  // Moves on by count bytes, at most to the end.
  void Skip(size_t count) { position += count < Remaining() ? count : Remaining(); }

  // Copies count bytes to out; what lies past the end is written as zeros.
  // Returns how many bytes came from the data.
  size_t Read(void* out, size_t count);

  uint8_t ReadUInt8();
  int16_t ReadInt16();
  uint16_t ReadUInt16();
  int32_t ReadInt32();
  uint32_t ReadUInt32();
  uint64_t ReadUInt64();
  float ReadFloat();

  // A fixed-size name field of fieldSize bytes, as FixedFieldText reads it.
  std::string ReadFixedName(size_t fieldSize);

  // True when count records of recordSize bytes each are still there
  // (a negative count never fits; no overflow on the way).
  bool Fits(int64_t count, size_t recordSize) const;
  // How many of count records of recordSize bytes are there whole: all of them
  // when they fit, else as many as the bytes left hold; none for a negative count.
  // A table's count is never trusted further than this.
  size_t WholeRecords(int64_t count, size_t recordSize) const;

  // A stored int32 count, then as many of its records as are there whole, each
  // read by readOne(cursor): so a truncated file gives what it holds and nothing
  // is allocated beyond its size. cut (when given) tells whether the count
  // claimed more records than that; a count of zero or less claims none.
  template <typename Record, typename ReadOne>
  std::vector<Record> ReadRecords(size_t recordSize, ReadOne readOne, bool* cut = nullptr) {
    const int32_t count = ReadInt32();
    const size_t whole = WholeRecords(count, recordSize);
    if (cut) *cut = count > 0 && whole < static_cast<size_t>(count);
    std::vector<Record> records;
    records.reserve(whole);
    for (size_t i = 0; i < whole; ++i) records.push_back(readOne(*this));
    return records;
  }

 private:
  const uint8_t* data;
  size_t size;
  size_t position = 0;
};
