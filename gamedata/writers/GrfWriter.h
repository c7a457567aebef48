// GRF archives for tests, of version 0x200 or 0x300 (zlib-compressed table; 0x300
// with the magic "Event Horizon" and 64-bit offsets) or 0x102 and 0x103
// (encrypted names, contents encrypted by the name's extension as the game
// does), with what a test needs to damage them in the right place. An entry can
// be placed past a hole the image leaves out, so a test writes an archive of
// gigabytes as a sparse file.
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
  // Versions 0x200 and 0x300 only: how the entry is encrypted (the table's flags say so).
  GrfEncryption encryption = GrfEncryption::None;
  bool folder = false;  // a folder record: no file bit, no data
  // Damage: values the table gives instead of the true ones.
  std::optional<uint64_t> tableOffset = std::nullopt;
  std::optional<uint32_t> tableCompressedSize = std::nullopt;
  std::optional<uint32_t> tableRealSize = std::nullopt;
  std::optional<uint8_t> tableFlags = std::nullopt;
  // Data stored as given instead of compressed (then encrypted as asked): an entry
  // whose data is not zlib data.
  std::optional<std::vector<uint8_t>> storedBytes = std::nullopt;
  // A hole of this many bytes before the entry's data, which the image leaves out.
  uint64_t holeBefore = 0;
};

// A stretch of the archive the image leaves out: a sparse file's hole.
struct GrfHole {
  size_t at = 0;      // where it comes in the image's bytes
  uint64_t size = 0;
};

struct GrfImage {
  std::vector<uint8_t> bytes;  // the whole archive but its holes
  std::vector<GrfHole> holes;  // in file order
  // Offsets in the archive file (in bytes as well while there are no holes).
  uint64_t tableStart = 0;  // the file table
  std::vector<uint64_t> dataStarts;  // each entry's stored data
  std::vector<size_t> storedSizes;

  uint64_t FileSize() const;
};

GrfImage MakeGrf(uint32_t version, const std::vector<GrfWriterEntry>& entries);

// An entry's data as a version 0x102/0x103 archive or one flagged so stores it:
// whole blocks encrypted from the front (the inverse of the reader's decryption).
void EncryptGrfEntry(std::vector<uint8_t>& stored, GrfEncryption encryption, uint64_t compressedSize);
