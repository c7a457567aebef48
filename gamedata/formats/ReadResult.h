// What a reader made of a file: read (a file cut short still counts, and keeps
// the whole records it holds), or why it was not.
#pragma once

#include <cstdint>
#include <string>

// Byte 4 of a world, ground or model file is the major version, byte 5 the minor.
struct FileVersion {
  uint8_t major = 0;
  uint8_t minor = 0;

  bool operator==(const FileVersion& other) const { return major == other.major && minor == other.minor; }
  bool operator!=(const FileVersion& other) const { return !(*this == other); }
};

enum class ReadStatus {
  Read,
  CantOpen,        // the file could not be found or opened (reason says why)
  NotThisKind,     // it does not begin with the signature of its kind
  UnknownVersion,  // its version is not one whose layout the reader follows
  Encrypted,       // a GRF archive holds it encrypted in a way we can't read
  TooLarge,        // it claims more than any file of its kind holds, and nothing of it is kept
};

struct ReadResult {
  ReadStatus status = ReadStatus::Read;
  FileVersion version;  // as the file gives it, once its signature was right
  // Encrypted: the native path of the archive that holds it. Initialized here, so a
  // result written as {status, version} is complete.
  std::string archive{};
  // CantOpen: why, in the system's words where it gave some ("No such file or directory", "Permission denied").
  std::string reason{};

  bool Readable() const { return status == ReadStatus::Read; }
};
