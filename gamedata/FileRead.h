// What reading a game file gave: its bytes, or why there are none. An archive
// can hold a file damaged, or encrypted in a way no public reader decodes (the
// game's newer encryption); the programs tell the user which, rather than
// calling the file missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/formats/ReadResult.h"

enum class FileReadStatus {
  Read,
  Missing,     // neither the disk nor an archive has it
  Unreadable,  // the disk has it, but the system would not open or read it (reason in its words)
  Damaged,    // an archive has it, but its sizes or its data are broken
  Encrypted,  // an archive has it encrypted in a way we can't read
};

// What the programs say of such a file, within a sentence and at its start.
constexpr const char* EncryptedReason = "encrypted in a way Morvic cannot read";
constexpr const char* EncryptedHeading = "Encrypted in a way Morvic cannot read";

// "<name> in GRF archive "<archive>" is encrypted in a way Morvic cannot read".
inline std::string EncryptedText(const std::string& name, const std::string& archive) {
  return name + " in GRF archive \"" + archive + "\" is " + EncryptedReason;
}

struct FileRead {
  FileReadStatus status = FileReadStatus::Missing;
  std::vector<uint8_t> bytes;  // the whole file, when read
  std::string archive;         // damaged or encrypted: the native path of the archive that holds it
  std::string reason;          // damaged or encrypted: what is wrong with the entry ("has data that ...");
                               // unreadable: the system's words ("Permission denied")

  bool Readable() const { return status == FileReadStatus::Read; }
  // The bytes when the file was read, else nothing: for callers that want no more.
  std::optional<std::vector<uint8_t>> TakeBytes() {
    if (!Readable()) return std::nullopt;
    return std::move(bytes);
  }
};

// Why a file that neither the disk nor an archive has can't be opened, in the system's words.
std::string MissingFileReason();

// Why a read gave no bytes, as the programs say it after "Can't open <name>: ".
std::string UnreadReason(const FileRead& read);

// A reader's result for a file it got no bytes of: encrypted, naming the archive,
// or (missing, unreadable or damaged) one that can't be opened, with the reason.
inline ReadResult UnreadResult(const FileRead& read) {
  if (read.status == FileReadStatus::Encrypted) return ReadResult{ReadStatus::Encrypted, {}, read.archive};
  return ReadResult{ReadStatus::CantOpen, {}, {}, UnreadReason(read)};
}
