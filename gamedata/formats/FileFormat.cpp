/*
 * Checks the six-byte header that the game's map and model files share, and words the reasons a
 * file was not read. CheckFileHeader compares the bytes with a FileFormat and records status and
 * version in a ReadResult. ReadProblemText later turns that result into a sentence, using FormatOf
 * to find the signature and versions to quote.
 */
#include "gamedata/formats/FileFormat.h"

#include <cstring>

#include "gamedata/FileRead.h"
#include "gamedata/formats/GatData.h"
#include "gamedata/formats/GndData.h"
#include "gamedata/formats/RswData.h"

namespace {

constexpr size_t HeaderSize = 6;

// What the two model readers read between them (RsmFormat's and Rsm2Format's
// versions), for the messages: a model file is one kind to the user.
const FileFormat ModelFormat{FileKind::Model, "GRSM", {{1, 4}, {1, 5}, {2, 2}, {2, 3}}};

std::string VersionText(FileVersion version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor);
}

// "version 1.7", "versions 1.4 and 1.5", "versions 1.7, 1.8 and 1.9".
std::string VersionsText(const std::vector<FileVersion>& versions) {
  std::string text = versions.size() == 1 ? "version " : "versions ";
  for (size_t i = 0; i < versions.size(); ++i) {
    // With three versions, i = 1 adds a comma and i = 2, the last, adds "and"; with two, only
    // "and" is used.
    if (i > 0) text += i + 1 == versions.size() ? " and " : ", ";
    text += VersionText(versions[i]);
  }
  return text;
}

}  // namespace

// Returns references to namespace-scope objects, so callers own nothing. Models leave the switch
// to reach the combined list, which serves messages rather than either model reader's own check.
const FileFormat& FormatOf(FileKind kind) {
  switch (kind) {
    case FileKind::World:
      return RswFormat;
    case FileKind::Ground:
      return GndFormat;
    case FileKind::Altitude:
      return GatFormat;
    case FileKind::Model:
      break;
  }
  return ModelFormat;
}

ReadResult CheckFileHeader(ByteCursor& cursor, const FileFormat& format) {
  ReadResult result;
  uint8_t header[HeaderSize];
  // The length is tested first, so memcmp never looks at header bytes that were not read.
  if (cursor.Read(header, HeaderSize) < HeaderSize || std::memcmp(header, format.signature, 4) != 0) {
    result.status = ReadStatus::NotThisKind;
    return result;
  }
  // Bytes 01 07 give version 1.7. It is stored before the list is searched because the message for
  // an unknown version quotes it.
  result.version = FileVersion{header[4], header[5]};
  bool known = false;
  for (const FileVersion& version : format.versions) known = known || version == result.version;
  if (!known) result.status = ReadStatus::UnknownVersion;
  return result;
}

const char* KindWord(FileKind kind) {
  switch (kind) {
    case FileKind::World:
      return "world";
    case FileKind::Ground:
      return "ground";
    case FileKind::Altitude:
      return "GAT";
    case FileKind::Model:
      break;
  }
  return "model";
}

std::string ReadProblemText(const std::string& name, FileKind kind, const ReadResult& result) {
  const FileFormat& format = FormatOf(kind);
  switch (result.status) {
    case ReadStatus::Read:
      return std::string();
    case ReadStatus::CantOpen:
      return "Can't open " + name + (result.reason.empty() ? std::string() : ": " + result.reason);
    case ReadStatus::NotThisKind:
      return name + " is not a " + KindWord(kind) + " file: it does not begin with " + format.signature;
    case ReadStatus::Encrypted:
      return EncryptedText(name, result.archive);
    case ReadStatus::TooLarge:
      // Only grounds are refused for their size.
      return name + " is larger than any " + KindWord(kind) + " file of the game (more than " +
             std::to_string(MaxGroundSide) + " cells a side), and is not read";
    case ReadStatus::UnknownVersion:
      break;
  }
  // Reached for UnknownVersion, so result.version must hold what the header said. For a model the
  // list reads "versions 1.4, 1.5, 2.2 and 2.3".
  return name + " is a " + KindWord(kind) + " file of version " + VersionText(result.version) +
         ", which this viewer cannot read (it reads " + VersionsText(format.versions) + ")";
}
