// The GRF reader over generated archives of every version: tables, names in
// every form, both kinds of encryption at every mixed cycle, folders and
// duplicate names.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gamedata/writers/GrfWriter.h"
#include "gamedata/files/DiskNames.h"
#include "gamedata/grf/GrfArchive.h"

namespace {

const std::string FieldFloorCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";  // "필드바닥"

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// Bytes zlib can't shrink, so the compressed size (which picks the mixed cycle) is about the size.
std::vector<uint8_t> Noise(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

std::unique_ptr<GrfArchive> OpenImage(const std::vector<uint8_t>& bytes, std::string& error) {
  auto shared = std::make_shared<std::vector<uint8_t>>(bytes);
  return GrfArchive::Open(shared->size(),
                          [shared](uint64_t offset, uint8_t* out, size_t size) {
                            if (offset > shared->size() || size > shared->size() - offset) return false;
                            if (size > 0) std::memcpy(out, shared->data() + offset, size);
                            return true;
                          },
                          error);
}

// Files whose compressed sizes have 2, 4, 6 and 7 digits, and so every mixed cycle.
std::vector<GrfWriterEntry> EveryKindOfEntry() {
  return {
      {"data\\prontera.rsw", Text("a small world"), GrfEncryption::None},
      {"data\\model", {}, GrfEncryption::None, true},
      {"data\\texture\\" + FieldFloorCp949 + "\\grass.bmp", Noise(3000, 1), GrfEncryption::Mixed},
      {"data\\prontera.gnd", Noise(5000, 2), GrfEncryption::Header},
      {"data\\model\\tree.rsm", Noise(200000, 3), GrfEncryption::Mixed},
      {"data\\model\\big.rsm", Noise(1100000, 4), GrfEncryption::Mixed},
      {"data\\texture\\tiny.bmp", Text("tiny"), GrfEncryption::Mixed},
      {"data\\empty.txt", {}, GrfEncryption::None},
  };
}

}  // namespace

TEST(GrfArchiveTest, EveryVersionRoundTrips) {
  for (uint32_t version : {0x200u, 0x102u, 0x103u}) {
    SCOPED_TRACE(version);
    std::vector<GrfWriterEntry> written = EveryKindOfEntry();
    std::string error;
    std::unique_ptr<GrfArchive> archive = OpenImage(MakeGrf(version, written).bytes, error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->Version(), version);
    EXPECT_EQ(archive->Warning(), "");
    ASSERT_EQ(archive->Entries().size(), written.size() - 1) << "the folder record is no file";
    for (const GrfWriterEntry& entry : written) {
      const GrfEntry* found = archive->Find(entry.name);
      if (entry.folder) {
        EXPECT_EQ(found, nullptr);
        continue;
      }
      ASSERT_NE(found, nullptr) << entry.name;
      EXPECT_EQ(found->name, entry.name);
      std::optional<std::vector<uint8_t>> bytes = archive->Read(*found, error);
      ASSERT_TRUE(bytes) << entry.name << ": " << error;
      EXPECT_TRUE(*bytes == entry.bytes) << entry.name;
    }
  }
}

TEST(GrfArchiveTest, EncryptedEntriesAreStoredEncrypted) {
  // A cipher that did nothing would round-trip too: the stored data must differ
  // from plain zlib data where the table says it is encrypted, and only there.
  std::vector<GrfWriterEntry> written = {{"data\\a.rsm", Noise(4000, 5), GrfEncryption::Mixed},
                                         {"data\\a.gnd", Noise(4000, 5), GrfEncryption::Header},
                                         {"data\\a.txt", Noise(4000, 5), GrfEncryption::None}};
  GrfImage image = MakeGrf(0x200, written);
  auto stored = [&](size_t i, size_t from, size_t count) {
    return std::vector<uint8_t>(image.bytes.begin() + image.dataStarts[i] + from,
                                image.bytes.begin() + image.dataStarts[i] + from + count);
  };
  // All three hold the same compressed bytes before encryption.
  EXPECT_NE(stored(0, 0, 160), stored(2, 0, 160)) << "mixed: the first 20 blocks";
  EXPECT_NE(stored(1, 0, 160), stored(2, 0, 160)) << "header: the first 20 blocks";
  EXPECT_EQ(stored(1, 160, 3000), stored(2, 160, 3000)) << "header: nothing after them";
  EXPECT_NE(stored(0, 160, 3000), stored(2, 160, 3000)) << "mixed: blocks after them too";
}

TEST(GrfArchiveTest, NamesAreFoundAsTheGameAndTheDiskSpellThem) {
  std::vector<GrfWriterEntry> written = {
      {"data\\texture\\" + FieldFloorCp949 + "\\Grass.BMP", Text("grass")},
      {"data\\Prontera.RSW", Text("first")},
      {"DATA\\PRONTERA.rsw", Text("second, same name in another case")},
  };
  for (uint32_t version : {0x200u, 0x103u}) {
    SCOPED_TRACE(version);
    std::string error;
    std::unique_ptr<GrfArchive> archive = OpenImage(MakeGrf(version, written).bytes, error);
    ASSERT_TRUE(archive) << error;
    struct Case {
      std::string path;
      std::string expected;  // empty: not found
    } cases[] = {
        {"data\\prontera.rsw", "first"},
        {"data/PRONTERA.RSW", "first"},
        {"\\data\\\\prontera.rsw", "first"},
        {"data\\texture\\" + FieldFloorCp949 + "\\grass.bmp", "grass"},
        {"data/texture/필드바닥/GRASS.bmp", "grass"},
        // Latin-1 mojibake, as extraction leaves it on a Linux disk; Windows opens a
        // name by the text it shows.
        {"data/texture/ÇÊµå¹Ù´Ú/grass.bmp", DiskNamesMayBeMojibake ? "grass" : ""},
        {"data\\texture\\grass.bmp", ""},
        {"data\\prontera", ""},
        {"prontera.rsw", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
      const GrfEntry* entry = archive->Find(c.path);
      if (c.expected.empty()) {
        EXPECT_EQ(entry, nullptr) << c.path;
        continue;
      }
      ASSERT_NE(entry, nullptr) << c.path;
      std::optional<std::vector<uint8_t>> bytes = archive->Read(*entry, error);
      ASSERT_TRUE(bytes) << error;
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.expected) << c.path;
    }
  }
}

TEST(GrfArchiveTest, AnEmptyArchiveHasNoEntries) {
  for (uint32_t version : {0x200u, 0x102u}) {
    std::string error;
    std::unique_ptr<GrfArchive> archive = OpenImage(MakeGrf(version, {}).bytes, error);
    ASSERT_TRUE(archive) << error;
    EXPECT_TRUE(archive->Entries().empty());
    EXPECT_EQ(archive->Find("data\\x.rsw"), nullptr);
  }
}
