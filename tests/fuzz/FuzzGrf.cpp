// Any bytes as a GRF archive, or as the file table of one: the header and table
// parse without reading outside the archive, entries read are refused with a
// reason or decompressed to exactly their size, each entry is found by its own
// name, and what Peek tells of an entry without inflating it is what reading it
// says (encrypted exactly when it is, damaged when Check refuses it). The input
// becomes an archive as GrfFuzzInput.h makes one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/grf/GrfArchive.h"
#include "tests/fuzz/GrfFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes = GrfFuzzArchive(data, size);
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
    FileRead got = archive->ReadEntry(entry);
    if (got.Readable() ? got.bytes.size() != entry.realSize : got.reason.empty()) __builtin_trap();
    FileRead peek = archive->Peek(entry);
    if ((peek.status == FileReadStatus::Encrypted) != (got.status == FileReadStatus::Encrypted)) __builtin_trap();
    if (peek.status == FileReadStatus::Damaged && got.status != FileReadStatus::Damaged) __builtin_trap();
  }
  return 0;
}
