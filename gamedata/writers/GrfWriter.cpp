#include "gamedata/writers/GrfWriter.h"

#include <zlib.h>

#include <cstring>

namespace {

void PutUInt32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void SetUInt32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> out(size);
  compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

// The inverse of the reader's un-shuffle: bytes to the places it takes them from.
void ShuffleBlock(uint8_t* block) {
  uint8_t plain[8];
  std::memcpy(plain, block, 8);
  block[3] = plain[0];
  block[4] = plain[1];
  block[6] = plain[2];
  block[0] = plain[3];
  block[1] = plain[4];
  block[2] = plain[5];
  block[5] = plain[6];
  block[7] = GrfShuffleSubstitute(plain[7]);
}

// A table name of version 0x102/0x103: NUL-ended, padded to whole blocks, each
// block through the DES round and then nibble-swapped.
std::vector<uint8_t> EncodeName(const std::string& name) {
  std::vector<uint8_t> bytes(name.begin(), name.end());
  bytes.push_back(0);
  bytes.resize((bytes.size() + 7) / 8 * 8, 0);
  for (size_t start = 0; start < bytes.size(); start += 8) {
    GrfDesBlock(bytes.data() + start);
    for (size_t i = start; i < start + 8; ++i) bytes[i] = static_cast<uint8_t>((bytes[i] << 4) | (bytes[i] >> 4));
  }
  return bytes;
}

}  // namespace

void EncryptGrfEntry(std::vector<uint8_t>& stored, GrfEncryption encryption, uint64_t compressedSize) {
  if (encryption == GrfEncryption::None) return;
  size_t cycle = GrfMixedCycle(compressedSize);
  size_t plainCount = 0;
  for (size_t i = 0; i < stored.size() / 8; ++i) {
    uint8_t* block = stored.data() + i * 8;
    if (i < GrfLeadingDesBlocks) {
      GrfDesBlock(block);
    } else if (encryption == GrfEncryption::Header) {
      break;
    } else if (i % cycle == 0) {
      GrfDesBlock(block);
    } else {
      if (plainCount != 0 && plainCount % GrfShuffleInterval == 0) ShuffleBlock(block);
      ++plainCount;
    }
  }
}

uint64_t GrfImage::FileSize() const {
  uint64_t size = bytes.size();
  for (const GrfHole& hole : holes) size += hole.size;
  return size;
}

GrfImage MakeGrf(uint32_t version, const std::vector<GrfWriterEntry>& entries) {
  const bool old = version == 0x102 || version == 0x103;
  const bool wide = version == 0x300;
  GrfImage image;
  std::vector<uint8_t>& out = image.bytes;
  out.assign(46, 0);
  // Tools that write 0x300 archives use this magic (with two bytes of their own after the NUL).
  std::memcpy(out.data(), wide ? "Event Horizon\0RL" : "Master of Magic", 16);
  for (size_t i = 0; i < 14; ++i) out[16 + i] = old ? static_cast<uint8_t>(i + 1) : 0;
  uint64_t holes = 0;  // bytes of the file left out of out so far

  std::vector<uint8_t> table;
  for (const GrfWriterEntry& entry : entries) {
    std::vector<uint8_t> stored;
    uint32_t compressedSize = 0;
    GrfEncryption encryption = old ? GrfOldVersionEncryption(entry.name) : entry.encryption;
    if (!entry.folder) {
      stored = entry.storedBytes ? *entry.storedBytes : Compress(entry.bytes);
      compressedSize = static_cast<uint32_t>(stored.size());
      stored.resize((stored.size() + 7) / 8 * 8, 0);
      EncryptGrfEntry(stored, encryption, compressedSize);
    }
    if (entry.holeBefore > 0) {
      image.holes.push_back({out.size(), entry.holeBefore});
      holes += entry.holeBefore;
    }
    const uint64_t at = out.size() + holes;
    image.dataStarts.push_back(at);
    image.storedSizes.push_back(stored.size());
    const uint64_t offset = entry.tableOffset.value_or(at - 46);
    out.insert(out.end(), stored.begin(), stored.end());

    const uint32_t realSize = entry.tableRealSize.value_or(static_cast<uint32_t>(entry.bytes.size()));
    compressedSize = entry.tableCompressedSize.value_or(compressedSize);
    uint8_t flags = entry.folder ? 0 : 1;
    if (!old && !entry.folder && encryption == GrfEncryption::Mixed) flags |= 2;
    if (!old && !entry.folder && encryption == GrfEncryption::Header) flags |= 4;
    flags = entry.tableFlags.value_or(flags);
    if (old) {
      std::vector<uint8_t> name = EncodeName(entry.name);
      PutUInt32(table, static_cast<uint32_t>(name.size() + 6));
      table.insert(table.end(), 2, 0);
      table.insert(table.end(), name.begin(), name.end());
      table.insert(table.end(), 4, 0);
      PutUInt32(table, compressedSize + realSize + 715);
      PutUInt32(table, static_cast<uint32_t>(stored.size()) + 37579);
    } else {
      table.insert(table.end(), entry.name.begin(), entry.name.end());
      table.push_back(0);
      PutUInt32(table, compressedSize);
      PutUInt32(table, static_cast<uint32_t>(stored.size()));
    }
    PutUInt32(table, realSize);
    table.push_back(flags);
    PutUInt32(table, static_cast<uint32_t>(offset));
    if (wide) PutUInt32(table, static_cast<uint32_t>(offset >> 32));
  }

  image.tableStart = out.size() + holes;
  if (old) {
    out.insert(out.end(), table.begin(), table.end());
  } else {
    // 0x300 has 4 bytes of no meaning before its sizes.
    if (wide) PutUInt32(out, 0);
    std::vector<uint8_t> packed = Compress(table);
    PutUInt32(out, static_cast<uint32_t>(packed.size()));
    PutUInt32(out, static_cast<uint32_t>(table.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  const uint64_t tableOffset = image.tableStart - 46;
  const uint32_t seed = 0x1234;
  SetUInt32(out, 30, static_cast<uint32_t>(tableOffset));
  if (wide) {
    // The upper half of the table offset, and the count as it is.
    SetUInt32(out, 34, static_cast<uint32_t>(tableOffset >> 32));
    SetUInt32(out, 38, static_cast<uint32_t>(entries.size()));
  } else {
    SetUInt32(out, 34, seed);
    SetUInt32(out, 38, static_cast<uint32_t>(entries.size()) + seed + 7);
  }
  SetUInt32(out, 42, version);
  return image;
}
