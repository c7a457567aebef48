// Fuzz input as a GRF archive. The first byte picks how the rest is taken: a
// whole archive, or the table of a version 0x103, 0x200 or 0x300 archive put
// behind a valid header (compressed for 0x200 and 0x300). The table sits at the
// end of an archive, past what a short input keeps of a real one, so the ways
// but the first reach the table parser with every input. A real archive given
// as it is ("M" or "E" first) is taken as a 0x103 table, which costs no compression.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gamedata/grf/GrfArchive.h"

inline void GrfFuzzPutUInt32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The first byte of a seed for each way.
constexpr uint8_t GrfFuzzWholeArchive = 0, GrfFuzzTable103 = 1, GrfFuzzTable200 = 2, GrfFuzzTable300 = 3;

// A header whose table follows it at once, claiming more entries than any table holds.
inline std::vector<uint8_t> GrfFuzzHeader(uint32_t version) {
  std::vector<uint8_t> archive(GrfHeaderSize, 0);
  const char* magic = version == 0x300 ? "Event Horizon" : "Master of Magic";
  std::memcpy(archive.data(), magic, std::strlen(magic));
  // 0x300 keeps the count as it is; older versions less a seed (0 here) and 7.
  GrfFuzzPutUInt32(archive, 38, version == 0x300 ? 0xFFFF : 0xFFFF + 7);
  GrfFuzzPutUInt32(archive, 42, version);
  return archive;
}

inline std::vector<uint8_t> GrfFuzzArchive(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  const uint8_t way = data[0] % 4;
  ++data, --size;
  if (way == GrfFuzzWholeArchive) return std::vector<uint8_t>(data, data + size);
  if (way == GrfFuzzTable103) {
    std::vector<uint8_t> archive = GrfFuzzHeader(0x103);
    archive.insert(archive.end(), data, data + size);
    return archive;
  }
  const bool version300 = way == GrfFuzzTable300;
  std::vector<uint8_t> archive = GrfFuzzHeader(version300 ? 0x300 : 0x200);
  // 0x300 has 4 bytes before the table's sizes.
  const size_t sizesAt = GrfHeaderSize + (version300 ? 4 : 0);
  uLongf packedSize = compressBound(static_cast<uLong>(size));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, data, static_cast<uLong>(size), 1);
  archive.resize(sizesAt + 8);
  GrfFuzzPutUInt32(archive, sizesAt, static_cast<uint32_t>(packedSize));
  GrfFuzzPutUInt32(archive, sizesAt + 4, static_cast<uint32_t>(size));
  archive.insert(archive.end(), packed.begin(), packed.begin() + packedSize);
  return archive;
}
