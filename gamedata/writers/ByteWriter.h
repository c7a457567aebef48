// Little-endian output for the format writers: each writer adds the fields of
// its own format on top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/math/Vec3.h"

class ByteWriter {
 public:
  std::vector<uint8_t> data;

  void UInt8(uint8_t value) { data.push_back(value); }
  void UInt16(uint16_t value) {
    data.push_back(static_cast<uint8_t>(value));
    data.push_back(static_cast<uint8_t>(value >> 8));
  }
  void Int16(int16_t value) { UInt16(static_cast<uint16_t>(value)); }
  void UInt32(uint32_t value) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void Int32(int32_t value) { UInt32(static_cast<uint32_t>(value)); }
  void Float(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    UInt32(bits);
  }
  void Vector(Vec3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  // A field of size bytes: the text (cut to the field), then pad bytes.
  void Field(const std::string& text, size_t size, uint8_t pad = 0) {
    size_t length = text.size() < size ? text.size() : size;
    data.insert(data.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    data.insert(data.end(), size - length, pad);
  }
};
