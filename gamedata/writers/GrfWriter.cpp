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

GrfImage MakeGrf(uint32_t version, const std::vector<GrfWriterEntry>& entries) {
  const bool old = version != 0x200;
  GrfImage image;
  std::vector<uint8_t>& out = image.bytes;
  out.assign(46, 0);
  std::memcpy(out.data(), "Master of Magic", 16);
  for (size_t i = 0; i < 14; ++i) out[16 + i] = old ? static_cast<uint8_t>(i + 1) : 0;

  std::vector<uint8_t> table;
  for (const GrfWriterEntry& entry : entries) {
    std::vector<uint8_t> stored;
    uint32_t compressedSize = 0;
    GrfEncryption encryption = old ? GrfOldVersionEncryption(entry.name) : entry.encryption;
    if (!entry.folder) {
      stored = Compress(entry.bytes);
      compressedSize = static_cast<uint32_t>(stored.size());
      stored.resize((stored.size() + 7) / 8 * 8, 0);
      EncryptGrfEntry(stored, encryption, compressedSize);
    }
    image.dataStarts.push_back(out.size());
    image.storedSizes.push_back(stored.size());
    const uint32_t offset = entry.tableOffset.value_or(static_cast<uint32_t>(out.size() - 46));
    out.insert(out.end(), stored.begin(), stored.end());

    const uint32_t realSize = entry.tableRealSize.value_or(static_cast<uint32_t>(entry.bytes.size()));
    compressedSize = entry.tableCompressedSize.value_or(compressedSize);
    uint8_t flags = entry.folder ? 0 : 1;
    if (!old && !entry.folder && encryption == GrfEncryption::Mixed) flags |= 2;
    if (!old && !entry.folder && encryption == GrfEncryption::Header) flags |= 4;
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
    PutUInt32(table, offset);
  }

  image.tableStart = out.size();
  if (old) {
    out.insert(out.end(), table.begin(), table.end());
  } else {
    std::vector<uint8_t> packed = Compress(table);
    PutUInt32(out, static_cast<uint32_t>(packed.size()));
    PutUInt32(out, static_cast<uint32_t>(table.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  const uint32_t seed = 0x1234;
  SetUInt32(out, 30, static_cast<uint32_t>(image.tableStart - 46));
  SetUInt32(out, 34, seed);
  SetUInt32(out, 38, static_cast<uint32_t>(entries.size()) + seed + 7);
  SetUInt32(out, 42, version);
  return image;
}
