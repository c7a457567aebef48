// A read cursor over bytes in memory that never leaves them: reads past the end
// give zero bytes (what the model format's probe rules want), and counts can be
// checked against what is left before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>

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

  // True when count records of recordSize bytes each are still there
  // (a negative count never fits; no overflow on the way).
  bool Fits(int64_t count, size_t recordSize) const;

 private:
  const uint8_t* data;
  size_t size;
  size_t position = 0;
};
