// The fixed-size records of a model file (RSM), as the file stores them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// A 40-byte name field: 8-bit text ending at the first NUL (or filling all 40 bytes).
using RsmName = std::array<char, 40>;

// The text of a name field, up to its first NUL.
std::string NameText(const RsmName& name);
// Byte-for-byte, case-sensitive comparison up to the terminating NUL.
bool NamesEqual(const RsmName& a, const RsmName& b);

// 12 bytes in the file.
struct RsmTexCoord {
  uint32_t extra = 0;  // stored, never used
  float u = 0;
  float v = 0;
};

// 24 bytes in the file.
struct RsmFace {
  std::array<int16_t, 3> vertexIndex{};
  std::array<int16_t, 3> texCoordIndex{};
  uint16_t textureSlot = 0;
  uint16_t extra16 = 0;  // stored, never used
  int32_t twoSided = 0;  // stored, never used
  // Faces that share a vertex and this number are shaded as one smooth surface.
  int32_t smoothGroup = 0;
};

// 20 bytes in the file: the clock value of the key and a unit quaternion (w the scalar part).
struct RsmRotKey {
  int32_t frame = 0;
  float x = 0, y = 0, z = 0, w = 0;
};
