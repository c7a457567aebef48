// Any bytes as a GRF archive, or as the file table of one: the header and table
// parse without reading outside the archive, entries read are refused or
// decompressed to exactly their size, and each entry is found by its own name.
//
// The first byte picks how the rest is taken: a whole archive, or the table of
// a version 0x200 or 0x103 archive put behind a valid header (compressed for
// 0x200). The table sits at the end of an archive, past what a short input
// keeps of a real one, so the second and third ways reach the table parser
// with every input.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/grf/GrfArchive.h"

namespace {

void PutUInt32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A header whose table follows it at once, claiming more entries than any table holds.
std::vector<uint8_t> Header(uint32_t version) {
  std::vector<uint8_t> archive(GrfHeaderSize, 0);
  std::memcpy(archive.data(), "Master of Magic", 16);
  PutUInt32(archive, 38, 0xFFFF + 7);
  PutUInt32(archive, 42, version);
  return archive;
}

std::vector<uint8_t> Archive(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  const uint8_t way = data[0] % 3;
  ++data, --size;
  if (way == 0) return std::vector<uint8_t>(data, data + size);
  if (way == 2) {
    std::vector<uint8_t> archive = Header(0x103);
    archive.insert(archive.end(), data, data + size);
    return archive;
  }
  std::vector<uint8_t> archive = Header(0x200);
  uLongf packedSize = compressBound(static_cast<uLong>(size));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, data, static_cast<uLong>(size), 1);
  archive.resize(GrfHeaderSize + 8);
  PutUInt32(archive, GrfHeaderSize, static_cast<uint32_t>(packedSize));
  PutUInt32(archive, GrfHeaderSize + 4, static_cast<uint32_t>(size));
  archive.insert(archive.end(), packed.begin(), packed.begin() + packedSize);
  return archive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes = Archive(data, size);
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::Open(
      bytes.size(),
      [&bytes](uint64_t offset, uint8_t* out, size_t count) {
        if (offset > bytes.size() || count > bytes.size() - offset) __builtin_trap();  // the reader checks first
        if (count > 0) std::memcpy(out, bytes.data() + offset, count);
        return true;
      },
      error);
  if (!archive) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  // A few entries cover every path of the entry reader; the budget keeps runs fast.
  size_t read = 0;
  uint64_t budget = 4 << 20;
  for (const GrfEntry& entry : archive->Entries()) {
    if (!archive->Find(entry.name)) __builtin_trap();
    if (read >= 16 || entry.realSize > budget) continue;
    ++read;
    budget -= entry.realSize;
    std::optional<std::vector<uint8_t>> bytesRead = archive->Read(entry, error);
    if (bytesRead ? bytesRead->size() != entry.realSize : error.empty()) __builtin_trap();
  }
  return 0;
}
