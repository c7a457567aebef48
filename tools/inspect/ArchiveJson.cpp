/*
 * Lists an archive's table as JSON, one record per entry in the archive's own order, with totals
 * of the encrypted and damaged ones. The status in each record and both totals come from the same
 * peek at the entry, so they agree with each other.
 */
#include "tools/inspect/ArchiveJson.h"

#include <cstdio>

namespace {

// An unknown encryption is tested first and overrides whatever the encryption field says.
const char* CipherName(const GrfEntry& entry) {
  if (entry.unknownEncryption) return "unknown";
  switch (entry.encryption) {
    case GrfEncryption::None: return "none";
    case GrfEncryption::Header: return "header";
    case GrfEncryption::Mixed: return "mixed";
  }
  return "none";
}

// Missing leaves the switch and shares the final return with any value outside the enum.
const char* StatusName(FileReadStatus status) {
  switch (status) {
    case FileReadStatus::Read: return "readable";
    case FileReadStatus::Encrypted: return "encrypted";
    case FileReadStatus::Damaged: return "damaged";
    case FileReadStatus::Unreadable: return "unreadable";
    case FileReadStatus::Missing: break;
  }
  return "missing";
}

// The longest result, 0x and eight digits with the terminator, takes 11 of the 16 bytes; 512 gives
// 0x200.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

}  // namespace

Json ArchiveJson(const GrfArchive& archive) {
  Json out;
  out["kind"] = "archive";
  out["version"] = Hex(archive.Version());
  out["magic"] = Text(archive.Magic());
  if (!archive.Warning().empty()) out["warning"] = archive.Warning();
  out["folderRecords"] = archive.FolderRecords();
  out["entryCount"] = archive.Entries().size();
  size_t encrypted = 0, damaged = 0;
  Json list = Json::array();
  for (const GrfEntry& entry : archive.Entries()) {
    // Told from the table and the first bytes of each entry: nothing is inflated,
    // so an archive of gigabytes lists at once.
    FileRead peek = archive.Peek(entry);
    // The comparison adds 1 or 0.
    encrypted += peek.status == FileReadStatus::Encrypted;
    damaged += peek.status == FileReadStatus::Damaged;
    Json record{{"name", Text(entry.name)},
                {"compressedSize", entry.compressedSize},
                {"storedSize", entry.storedSize},
                {"realSize", entry.realSize},
                {"flags", entry.flags},
                {"offset", entry.offset},
                {"cipher", CipherName(entry)},
                {"status", StatusName(peek.status)}};
    if (!peek.Readable()) record["problem"] = peek.reason;
    list.push_back(record);
  }
  out["encryptedCount"] = encrypted;
  out["damagedCount"] = damaged;
  out["entries"] = list;
  return out;
}
