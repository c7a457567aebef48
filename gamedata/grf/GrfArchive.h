// A GRF archive: the game's own container of its data files. A 46-byte header
// (a magic text, a table offset counted from the header's end, the file count,
// the version) and, at that offset, the file table: zlib-compressed in versions
// 0x200 and 0x300, plain with encrypted names in 0x102/0x103. Each entry is zlib
// data, encrypted where the table says so. Version 0x300 (archives past 4 GiB)
// widens the table offset and each entry's offset to 64 bits.
//
// Only the table is read when the archive opens; an entry's bytes are read from
// its offset when asked for, so an archive of gigabytes is never held in memory.
// Every size and offset in it is treated as hostile: checked against the file
// before it is used, and against what zlib really produces afterwards.
//
// Newer game archives also hold entries in an encryption no public reader
// decodes. They are kept as files of the archive (they are the game's), and
// reading one says so rather than failing as damage would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gamedata/FileRead.h"
#include "gamedata/GameLimits.h"
#include "gamedata/KeepWorking.h"
#include "gamedata/files/NameForms.h"
#include "gamedata/files/NativeFile.h"
#include "gamedata/grf/GrfCipher.h"

constexpr size_t GrfHeaderSize = 46;
// Deflate never packs more than 1032 bytes into one; a size claiming more than
// its compressed data can give is refused before anything is allocated for it.
constexpr uint64_t GrfMaxDeflateRatio = 1032;

// The most compressed bytes zlib's deflate can make of realSize bytes
// (compressBound), with a margin for other deflaters' block framing. A
// compressed size above it is a claim no real entry makes.
uint64_t GrfMaxCompressedSize(uint64_t realSize);

struct GrfEntry {
  std::string name;  // as stored: CP949 bytes, backslash separators
  uint64_t compressedSize = 0;
  // The compressed size rounded up, as the table gives it: to whole cipher blocks in
  // the game's archives, to 4 bytes or not at all in some tools'.
  uint64_t storedSize = 0;
  uint64_t realSize = 0;
  uint64_t offset = 0;      // from the start of the archive file
  uint8_t flags = 0;        // as the table gives them
  GrfEncryption encryption = GrfEncryption::None;
  // Flag bits the classic cipher doesn't explain (0x80 and the like): the game's
  // newer encryption, which no public reader decodes.
  bool unknownEncryption = false;
};

// Table flags: a file (not a folder), and the two ways of the classic cipher.
constexpr uint8_t GrfFlagFile = 0x01, GrfFlagMixed = 0x02, GrfFlagHeader = 0x04;

enum class GrfEntryCheck { Readable, Encrypted, OutsideArchive, ImpossibleSizes };

class GrfArchive {
 public:
  // Copies size bytes from offset of the archive to out; false when they are not all there.
  using ReadAt = std::function<bool(uint64_t offset, uint8_t* out, size_t size)>;

  // Opens an archive file by its native path and reads its table. Null, with the
  // reason in error, when it is not a readable archive. keepWorking is asked
  // between the steps of the table's reading (every few thousand entries, every
  // few megabytes inflated); when it says stop, null with an empty error.
  static std::unique_ptr<GrfArchive> OpenFile(const std::string& nativePath, std::string& error,
                                              const KeepWorking& keepWorking = {});
  // The same over a file already open, which the archive keeps.
  static std::unique_ptr<GrfArchive> Open(std::shared_ptr<NativeFile> file, std::string& error,
                                          const KeepWorking& keepWorking = {});
  // The same over any bytes of a known size (generated archives, fuzzing).
  static std::unique_ptr<GrfArchive> Open(uint64_t size, ReadAt readAt, std::string& error,
                                          const KeepWorking& keepWorking = {});

  uint32_t Version() const { return version; }
  // The header's 16-byte magic up to its first NUL ("Master of Magic", "Event Horizon").
  const std::string& Magic() const { return magic; }
  // Folder records the table held: they are no files, and are left out of Entries.
  size_t FolderRecords() const { return folderRecords; }
  // Files of the table in table order (an entry in the newer encryption is one,
  // whatever its file bit); folders are left out, and names no one can ask for
  // (longer than the game's buffers, or empty).
  const std::vector<GrfEntry>& Entries() const { return entries; }
  // Set when the table ended before the count in the header: what came before is kept.
  const std::string& Warning() const { return warning; }

  // The entry a path relative to the game folder names ("data\texture\x.bmp"), found
  // as the game's files name it: either separator, ASCII letters in any case, a
  // Korean name as CP949 bytes or as UTF-8 text in any of its forms on a Linux
  // disk, and every name as DisplayName shows it. The first entry of the table
  // wins over a later one of the same name.
  const GrfEntry* Find(const std::string& path) const;

  struct Child {
    std::string name;  // as DisplayName shows it
    bool isFolder = false;
    const GrfEntry* entry = nullptr;  // files only
  };
  // The files and folders directly inside a folder of the archive (found as
  // Find finds names; "" is the top), each name once, ordered by their keys.
  std::vector<Child> Children(const std::string& folder) const;
  // Puts the keys in order for Children (which otherwise does it the first time it
  // is asked, in one go), asking keepWorking between steps. False when told to stop.
  bool PrepareListing(const KeepWorking& keepWorking) const;

  // Whether the entry's sizes and offset let it be read, checked before
  // anything is allocated for it; error says why not. An entry whose flags name
  // the newer encryption is Encrypted once its data lies inside the archive.
  GrfEntryCheck Check(const GrfEntry& entry, std::string& error) const;

  // What reading the entry would give, told from Check and the first bytes of its
  // data alone (nothing is inflated): Read, Damaged or Encrypted, with the reason.
  FileRead Peek(const GrfEntry& entry) const;

  // The entry decrypted and decompressed (status Read), or why not: Damaged when
  // Check refuses its sizes or its data does not inflate; Encrypted when its flags
  // say so or its data, after the classic cipher, does not begin as zlib data does.
  // The archive member of the result is left empty: the archive knows no path.
  FileRead ReadEntry(const GrfEntry& entry) const;
  // The bytes alone; nothing, with the reason in error, when ReadEntry gives none.
  std::optional<std::vector<uint8_t>> Read(const GrfEntry& entry, std::string& error) const;

 private:
  struct Key {};  // only Open makes archives

 public:
  GrfArchive(Key, uint64_t sizeIn, ReadAt readAtIn) : size(sizeIn), readAt(std::move(readAtIn)) {}

 private:
  // Each false when it fails (a reason in error) or is told to stop (error empty).
  bool ReadTable(std::string& error, const KeepWorking& keepWorking);
  // The zlib-compressed tables of 0x200 and 0x300; the latter has 4 bytes before
  // its sizes and 64-bit entry offsets.
  bool ReadZlibTable(uint64_t tableStart, int64_t count, bool version300, std::string& error,
                     const KeepWorking& keepWorking);
  bool ReadTable10x(uint64_t tableStart, int64_t count, std::string& error, const KeepWorking& keepWorking);
  bool Index(const KeepWorking& keepWorking);
  // The key of the folder or file a path names, matched name by name; empty when none
  // (and for the top folder).
  std::string KeyOf(const std::string& path, bool folder) const;
  // Whether some entry lies in the folder of this key: folders are not kept, only found in the keys.
  bool HasFolder(const std::string& key) const;
  // Every key a name of a path may stand for, likeliest first.
  std::vector<std::string> KeyForms(const std::string& name) const;
  // The entries of byKey in key order, for folders and listings: sorted the first time they are asked for.
  const std::vector<uint32_t>& Sorted() const;

  uint64_t size;
  ReadAt readAt;
  uint32_t version = 0;
  std::string magic;
  size_t folderRecords = 0;
  std::vector<GrfEntry> entries;
  std::string warning;
  // Each entry's key: its names as DisplayName shows them, ASCII letters folded,
  // joined by single backslashes.
  std::vector<std::string> keys;
  std::unordered_map<std::string_view, uint32_t> byKey;  // the first entry of each key
  mutable std::vector<uint32_t> sorted;
  // Look-ups read names through converters of the archive's own.
  mutable NameConverters converters;
};
