// Entries in an encryption we can't read (flag 0x80, flag bits we don't know,
// data that is not zlib data after the classic cipher): listed as files of the
// archive, and read as encrypted rather than missing or damaged, next to plain
// entries that read as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/grf/GrfArchive.h"
#include "gamedata/writers/GrfWriter.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> Noise(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

// Data whose first byte is not 0 and whose first two bytes are no zlib header.
std::vector<uint8_t> NotZlib() {
  std::vector<uint8_t> bytes = Noise(300, 7);
  bytes[0] = 0x9A;
  bytes[1] = 0x01;
  return bytes;
}

struct EntryCase {
  const char* what;
  GrfWriterEntry entry;  // named data\world.rsw
  FileReadStatus status;
  // What the table and the first bytes tell, before the data is inflated.
  FileReadStatus peeked;
  bool listed;
};

GrfWriterEntry World() { return {"data\\world.rsw", Text(std::string(2000, 'w'))}; }

std::vector<EntryCase> Cases() {
  std::vector<EntryCase> cases;
  auto add = [&](const char* what, FileReadStatus status, auto change, FileReadStatus peeked = FileReadStatus::Encrypted,
                 bool listed = true) {
    GrfWriterEntry entry = World();
    change(entry);
    cases.push_back({what, entry, status, peeked, listed});
  };
  add("flag 0x80 alone, without the file bit", FileReadStatus::Encrypted, [](GrfWriterEntry& e) { e.tableFlags = 0x80; });
  add("flag 0x80 with the file bit", FileReadStatus::Encrypted, [](GrfWriterEntry& e) { e.tableFlags = 0x81; });
  add("a flag bit we don't know", FileReadStatus::Encrypted, [](GrfWriterEntry& e) { e.tableFlags = 0x09; });
  add("plain data that is not zlib", FileReadStatus::Encrypted, [](GrfWriterEntry& e) { e.storedBytes = NotZlib(); });
  add("not zlib after the mixed cipher", FileReadStatus::Encrypted, [](GrfWriterEntry& e) {
    e.storedBytes = NotZlib();
    e.encryption = GrfEncryption::Mixed;
  });
  add("not zlib after the header cipher", FileReadStatus::Encrypted, [](GrfWriterEntry& e) {
    e.storedBytes = NotZlib();
    e.encryption = GrfEncryption::Header;
  });
  // Another tool's LZMA data begins with 0: no cipher, but nothing we inflate.
  // Like any damaged data, it is listed and found out when read.
  add(
      "data beginning with 0", FileReadStatus::Damaged,
      [](GrfWriterEntry& e) {
        e.storedBytes = NotZlib();
        (*e.storedBytes)[0] = 0;
      },
      FileReadStatus::Read);
  add(
      "flag 0x80 with data outside the archive", FileReadStatus::Damaged,
      [](GrfWriterEntry& e) {
        e.tableFlags = 0x80;
        e.tableOffset = 0x7FFFFF00;
      },
      FileReadStatus::Damaged, false);
  return cases;
}

std::vector<std::string> Names(const FolderContents& listing) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : listing.entries) names.push_back(entry.text);
  return names;
}

}  // namespace

TEST(GrfEncryptedEntries, EachIsListedAndReadAsEncryptedBesideAPlainEntry) {
  for (uint32_t version : {0x200u, 0x300u}) {
    for (const EntryCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.what) + ", version " + std::to_string(version));
      TempDir game;
      game.Write("data.grf", MakeGrf(version, {c.entry, {"data\\ground.gnd", Text("the ground")}}).bytes);
      GameFiles files;
      std::vector<std::string> reports;
      files.ReportArchiveDamage([&](const std::string& message) { reports.push_back(message); });

      FileRead world = files.ReadFile(game.Path() + "\\data\\world.rsw");
      EXPECT_EQ(world.status, c.status) << world.reason;
      EXPECT_TRUE(world.bytes.empty());
      EXPECT_EQ(world.archive, files.Resolve(game / "data.grf"));
      EXPECT_EQ(files.ReadFile(game.Path() + "\\data\\ground.gnd").bytes, Text("the ground"));

      std::vector<std::string> listed = Names(files.ListFolder(game.Path() + "/data/"));
      EXPECT_EQ(std::count(listed.begin(), listed.end(), "world.rsw"), c.listed ? 1 : 0);
      EXPECT_EQ(std::count(listed.begin(), listed.end(), "ground.gnd"), 1);
      // Encryption is no damage: nothing is reported of it.
      EXPECT_EQ(reports.empty(), c.status == FileReadStatus::Encrypted) << (reports.empty() ? "" : reports[0]);

      std::string error;
      std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(game / "data.grf", error);
      ASSERT_TRUE(archive) << error;
      const GrfEntry* entry = archive->Find("data\\world.rsw");
      ASSERT_NE(entry, nullptr) << "a file of the archive, whatever its flags";
      EXPECT_EQ(archive->Peek(*entry).status, c.peeked);
    }
  }
}

TEST(GrfEncryptedEntries, ALaterArchiveThatHoldsTheFileReadableGivesIt) {
  TempDir game;
  GrfWriterEntry locked = World();
  locked.tableFlags = 0x80;
  game.Write("DATA.INI", "[Data]\n0=locked.grf\n1=open.grf\n");
  game.Write("locked.grf", MakeGrf(0x300, {locked, {"data\\only.rsw", Text("only here")}}).bytes);
  game.Write("open.grf", MakeGrf(0x200, {World()}).bytes);
  GameFiles files;
  EXPECT_EQ(files.ReadFile(game.Path() + "\\data\\world.rsw").bytes, World().bytes);

  // Without it, the first archive's encrypted entry is what there is.
  game.Write("DATA.INI", "[Data]\n0=locked.grf\n");
  GameFiles alone;
  FileRead read = alone.ReadFile(game.Path() + "\\data\\world.rsw");
  EXPECT_EQ(read.status, FileReadStatus::Encrypted);
  EXPECT_EQ(read.archive, alone.Resolve(game / "locked.grf"));
  EXPECT_EQ(alone.ReadFile(game.Path() + "\\data\\none.rsw").status, FileReadStatus::Missing);
}
