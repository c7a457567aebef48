// GRF archives for tests, of version 0x200 (zlib-compressed table) or 0x102 and
// 0x103 (encrypted names, contents encrypted by the name's extension as the game
// does), with what a test needs to damage them in the right place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/grf/GrfCipher.h"

struct GrfWriterEntry {
  std::string name;  // CP949 bytes, backslashes, as the game names its files
  std::vector<uint8_t> bytes;
  // Version 0x200 only: how the entry is encrypted (the table's flags say so).
  GrfEncryption encryption = GrfEncryption::None;
  bool folder = false;  // a folder record: no file bit, no data
  // Damage: values the table gives instead of the true ones.
  std::optional<uint32_t> tableOffset = std::nullopt;
  std::optional<uint32_t> tableCompressedSize = std::nullopt;
  std::optional<uint32_t> tableRealSize = std::nullopt;
};

struct GrfImage {
  std::vector<uint8_t> bytes;
  size_t tableStart = 0;  // offset of the file table in bytes
  std::vector<size_t> dataStarts;  // offset of each entry's stored data
  std::vector<size_t> storedSizes;
};

GrfImage MakeGrf(uint32_t version, const std::vector<GrfWriterEntry>& entries);

// An entry's data as a version 0x102/0x103 archive or one flagged so stores it:
// whole blocks encrypted from the front (the inverse of the reader's decryption).
void EncryptGrfEntry(std::vector<uint8_t>& stored, GrfEncryption encryption, uint64_t compressedSize);
