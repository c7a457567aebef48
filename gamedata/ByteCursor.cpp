#include "gamedata/ByteCursor.h"

#include <cstring>

size_t ByteCursor::Read(void* out, size_t count) {
  size_t available = count < Remaining() ? count : Remaining();
  if (available > 0) std::memcpy(out, data + position, available);
  if (count > available) std::memset(static_cast<uint8_t*>(out) + available, 0, count - available);
  position += available;
  return available;
}

uint8_t ByteCursor::ReadUInt8() {
  uint8_t b[1];
  Read(b, 1);
  return b[0];
}

uint16_t ByteCursor::ReadUInt16() {
  uint8_t b[2];
  Read(b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int16_t ByteCursor::ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }

uint32_t ByteCursor::ReadUInt32() {
  uint8_t b[4];
  Read(b, 4);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

uint64_t ByteCursor::ReadUInt64() {
  uint64_t low = ReadUInt32();
  return low | (static_cast<uint64_t>(ReadUInt32()) << 32);
}

int32_t ByteCursor::ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

float ByteCursor::ReadFloat() {
  uint32_t bits = ReadUInt32();
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string FixedFieldText(const char* field, size_t size) {
  const void* end = std::memchr(field, 0, size);
  return std::string(field, end ? static_cast<size_t>(static_cast<const char*>(end) - field) : size);
}

std::string ByteCursor::ReadFixedName(size_t fieldSize) {
  std::string field(fieldSize, '\0');
  Read(field.data(), fieldSize);
  return FixedFieldText(field.data(), fieldSize);
}

bool ByteCursor::Fits(int64_t count, size_t recordSize) const {
  if (count < 0) return false;
  if (recordSize == 0 || count == 0) return true;
  return static_cast<uint64_t>(count) <= Remaining() / recordSize;
}

size_t ByteCursor::WholeRecords(int64_t count, size_t recordSize) const {
  if (count <= 0) return 0;
  if (Fits(count, recordSize)) return static_cast<size_t>(count);
  return Remaining() / recordSize;
}
