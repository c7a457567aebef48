// GRF archives of version 0x300: the header with either magic and its 64-bit
// table offset, the 4 bytes before the table, 64-bit entry offsets; written by
// our writer and read back, and the two tool-made archives of the real data.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gamedata/grf/GrfArchive.h"
#include "gamedata/writers/GrfWriter.h"

namespace {

namespace fs = std::filesystem;

// Checks how GrfArchive reads version 0x300, mostly on images built in memory. MakeGrf lays an
// image out, a test may patch its header or cut it short, and OpenImage serves the bytes to the
// archive through a read callback in place of a file. What the archive lists, finds and reads is
// then compared with what was written, or its error with the expected text. The last two tests
// open real archives from disk and are skipped where their folder is missing.
const std::string BackgroundCp949 = "\xB9\xE8\xB0\xE6";  // "배경"

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// The fixed seed gives the same bytes on every run, and such bytes hardly compress, so the stored
// data stays about as long as the real data.
std::vector<uint8_t> Noise(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

// The callback owns a copy of the bytes because the archive reads entries through it later, when
// the caller's vector may be gone: one test passes the bytes of a temporary image.
std::unique_ptr<GrfArchive> OpenImage(const std::vector<uint8_t>& bytes, std::string& error) {
  auto shared = std::make_shared<std::vector<uint8_t>>(bytes);
  return GrfArchive::Open(
      shared->size(),
      [shared](uint64_t offset, uint8_t* out, size_t size) {
        // Subtracting keeps a huge offset or size from wrapping round. With 100 bytes, offset 90
        // and size 20, only 10 are left, so the read is refused.
        if (offset > shared->size() || size > shared->size() - offset) return false;
        if (size > 0) std::memcpy(out, shared->data() + offset, size);
        return true;
      },
      error);
}

void SetUInt32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string RealArchive(const std::string& name) { return std::string(MORVIC_REALDATA_DIR) + "/grf/" + name; }

// An empty name gives the folder itself, so this does not tell whether a particular archive is in
// it.
bool HaveRealArchives() { return fs::is_directory(fs::u8path(RealArchive(""))); }

// Covers no cipher, both ciphers, a folder record and a file without data. The round trip test
// expects exactly one folder in this list.
std::vector<GrfWriterEntry> EveryKindOfEntry() {
  return {
      {"data\\prontera.rsw", Text("a small world")},
      {"data\\model", {}, GrfEncryption::None, true},
      {"data\\texture\\" + BackgroundCp949 + "\\sky.bmp", Noise(3000, 1), GrfEncryption::Mixed},
      {"data\\prontera.gnd", Noise(5000, 2), GrfEncryption::Header},
      {"data\\model\\tree.rsm", Noise(200000, 3), GrfEncryption::Mixed},
      {"data\\empty.txt", {}},
  };
}

}  // namespace

TEST(GrfVersion300, WrittenArchivesRoundTripWithEitherMagic) {
  for (const char* magic : {"Event Horizon", "Master of Magic"}) {
    SCOPED_TRACE(magic);
    std::vector<GrfWriterEntry> written = EveryKindOfEntry();
    GrfImage image = MakeGrf(0x300, written);
    // Clears the whole 16-byte field, so nothing of the writer's own magic is left behind the 13
    // or 15 characters copied in.
    std::memset(image.bytes.data(), 0, 16);
    std::memcpy(image.bytes.data(), magic, std::strlen(magic));
    std::string error;
    std::unique_ptr<GrfArchive> archive = OpenImage(image.bytes, error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->Version(), 0x300u);
    EXPECT_EQ(archive->Magic(), magic);
    EXPECT_EQ(archive->Warning(), "");
    EXPECT_EQ(archive->FolderRecords(), 1u);
    // The folder record is counted but not listed: six written, five entries.
    ASSERT_EQ(archive->Entries().size(), written.size() - 1);
    for (size_t i = 0; i < written.size(); ++i) {
      const GrfEntry* found = archive->Find(written[i].name);
      if (written[i].folder) {
        EXPECT_EQ(found, nullptr);
        continue;
      }
      ASSERT_NE(found, nullptr) << written[i].name;
      // The data starts go by the written list, folder included, so i fits although the archive
      // lists one entry fewer.
      EXPECT_EQ(found->offset, image.dataStarts[i]) << written[i].name;
      FileRead read = archive->ReadEntry(*found);
      ASSERT_TRUE(read.Readable()) << written[i].name << ": " << read.reason;
      EXPECT_TRUE(read.bytes == written[i].bytes) << written[i].name;
    }
  }
}

TEST(GrfVersion300, TheVersionDecidesTheHeadersLayout) {
  struct Case {
    const char* what;
    const char* magic;
    uint32_t written;  // the version the writer lays the archive out for
    uint32_t stated;   // the version the header then says
    uint8_t byte35;
    std::string error;  // empty: read, with the written entry
  } cases[] = {
      {"0x300 with the older magic", "Master of Magic", 0x300, 0x300, 0, ""},
      {"0x200 with the newer magic", "Event Horizon", 0x200, 0x200, 0, ""},
      {"a 0x200 header calling itself 0x300", "Master of Magic", 0x200, 0x300, 0x12, "is of version 0x300 but"},
      {"0x300 with a table offset past 1 TiB", "Event Horizon", 0x300, 0x300, 1, "bytes 35 to 37 are not zero"},
      {"neither magic", "Event Horizon!", 0x300, 0x300, 0, "has no GRF header"},
      {"a later version", "Event Horizon", 0x200, 0x400, 0, "is of version 0x400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GrfImage image = MakeGrf(c.written, {{"data\\a.txt", Text("plain")}});
    std::memset(image.bytes.data(), 0, 16);
    std::memcpy(image.bytes.data(), c.magic, std::strlen(c.magic));
    // This row's text still begins with a valid magic, so its first letter is changed as well.
    if (std::strcmp(c.magic, "Event Horizon!") == 0) image.bytes[0] = 'e';
    // Only the stated version changes, not the layout. A 0x200 header has a 4-byte table offset,
    // so one calling itself 0x300 has its next field where the offset's upper half is expected.
    SetUInt32(image.bytes, 42, c.stated);
    // Byte 35 is the sixth of the 64-bit table offset that starts at 30, so a 1 there adds 1 <<
    // 40, which is 1 TiB.
    if (c.written == 0x300) image.bytes[35] = c.byte35;
    std::string error;
    std::unique_ptr<GrfArchive> archive = OpenImage(image.bytes, error);
    if (!c.error.empty()) {
      EXPECT_FALSE(archive);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(archive) << error;
    const GrfEntry* entry = archive->Find("data\\a.txt");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(archive->ReadEntry(*entry).bytes, Text("plain"));
  }
}

TEST(GrfVersion300, TheFourBytesBeforeTheTableAreNotLookedAt) {
  GrfImage image = MakeGrf(0x300, {{"data\\a.txt", Text("plain")}});
  // As in a tool-made archive: the tail of the last entry's data.
  const uint8_t tail[4] = {0xA6, 0xDF, 0x00, 0x00};
  // In a 0x300 image tableStart is the place of these four bytes; the table's own sizes follow
  // them.
  std::memcpy(image.bytes.data() + image.tableStart, tail, 4);
  std::string error;
  std::unique_ptr<GrfArchive> archive = OpenImage(image.bytes, error);
  ASSERT_TRUE(archive) << error;
  ASSERT_EQ(archive->Entries().size(), 1u);

  // A table offset that leaves no room for those bytes is outside the file.
  image.bytes.resize(image.tableStart + 3);
  // The header still points at the same place, but only three of the four bytes are left there.
  EXPECT_FALSE(OpenImage(image.bytes, error));
  EXPECT_EQ(error, "has its file table outside the file");
}

TEST(GrfVersion300, EntryOffsetsOutsideTheArchiveAreRefused) {
  struct Case {
    const char* what;
    uint64_t offset;
  } cases[] = {{"just past the end", 1u << 20}, {"past 4 GiB", 0x100000000ull}, {"the largest", ~0ull}};
  // 1 << 20 is simply past this tiny archive, 0x100000000 would turn into 0 if cut to 32 bits, and
  // ~0 would wrap round to a small number if the header's size were added unchecked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GrfWriterEntry entry{"data\\a.txt", Text("plain")};
    entry.tableOffset = c.offset;
    std::string error;
    std::unique_ptr<GrfArchive> archive = OpenImage(MakeGrf(0x300, {entry}).bytes, error);
    // A bad offset spoils its own entry alone: the archive still opens and lists it, and the read
    // is what fails.
    ASSERT_TRUE(archive) << error;
    ASSERT_EQ(archive->Entries().size(), 1u);
    FileRead read = archive->ReadEntry(archive->Entries()[0]);
    EXPECT_EQ(read.status, FileReadStatus::Damaged);
    EXPECT_EQ(read.reason, "has sizes or an offset outside the archive");
  }
}

TEST(GrfVersion300RealData, TheToolMadeArchiveListsAndReadsAllNineEntries) {
  if (!HaveRealArchives()) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(RealArchive("test300.grf"), error);
  ASSERT_TRUE(archive) << error;
  EXPECT_EQ(archive->Version(), 0x300u);
  EXPECT_EQ(archive->Magic(), "Event Horizon");
  EXPECT_EQ(archive->Warning(), "");
  ASSERT_EQ(archive->Entries().size(), 9u);
  for (const GrfEntry& entry : archive->Entries()) {
    FileRead read = archive->ReadEntry(entry);
    ASSERT_TRUE(read.Readable()) << entry.name << ": " << read.reason;
    EXPECT_EQ(read.bytes.size(), entry.realSize) << entry.name;
    EXPECT_EQ(archive->Find(entry.name), &entry);
  }
  // Asked for in UTF-8 while the archive keeps the name in CP949, so Find has to match across the
  // two encodings.
  const GrfEntry* korean = archive->Find("data\\t2_배경1-1.bmp");
  ASSERT_NE(korean, nullptr);
  EXPECT_EQ(korean->name, "data\\t2_" + BackgroundCp949 + "1-1.bmp");
}

TEST(GrfVersion300RealData, EachOddEntryOfTheSyntheticArchiveHasItsOwnOutcome) {
  if (!HaveRealArchives()) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  struct Case {
    const char* name;
    FileReadStatus status;
    size_t size;        // when read
    const char* begins;  // when read
  } cases[] = {
      {"folder", FileReadStatus::Missing, 0, ""},     // a folder record is no file
      {"raw", FileReadStatus::Encrypted, 0, ""},      // not zlib data
      {"corrupted", FileReadStatus::Damaged, 0, ""},  // more compressed bytes than it stores
      {"compressed", FileReadStatus::Read, 74, "test"},
      {"compressed-des-header", FileReadStatus::Read, 74, "test"},
      {"compressed-des-full", FileReadStatus::Read, 74, "test"},
      {"big-compressed-des-full", FileReadStatus::Read, 658, "Lorem"},
  };
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(RealArchive("with-files-v300.grf"), error);
  ASSERT_TRUE(archive) << error;
  EXPECT_EQ(archive->Magic(), "Master of Magic");
  EXPECT_EQ(archive->FolderRecords(), 1u);
  EXPECT_EQ(archive->Entries().size(), 6u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GrfEntry* entry = archive->Find(c.name);
    // Missing stands for a name that Find does not give, so there is no entry to read.
    if (c.status == FileReadStatus::Missing) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(entry, nullptr);
    FileRead read = archive->ReadEntry(*entry);
    EXPECT_EQ(read.status, c.status) << read.reason;
    // Peek goes by the table and the first bytes, without inflating. For these entries that is
    // enough to agree with the full read.
    EXPECT_EQ(archive->Peek(*entry).status, c.status);
    if (c.status == FileReadStatus::Read) {
      ASSERT_EQ(read.bytes.size(), c.size);
      EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()).rfind(c.begins, 0), 0u);
    }
  }
}
