// morvic-inspect on GRF archives: every entry of the table with its name as
// text, sizes, flags, offset and whether it can be read; and the reason it
// gives for files of a world that an archive holds encrypted.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/GrfWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 unless the command ended by itself, and json is a discarded value when
// the output was no JSON, so the tests check exitCode before they look into json.
struct ToolAnswer {
  int exitCode = -1;
  nlohmann::json json;
  std::string errors;
};

// Runs the tool through the shell with its two output streams sent to separate files, so that the
// JSON is parsed without error text in it. The paths stand in single quotes and so must not
// contain one.
ToolAnswer Inspect(const std::string& file) {
  TempDir scratch;
  std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-inspect '" + file + "' >'" + (scratch / "out") +
                        "' 2>'" + (scratch / "err") + "'";
  int status = std::system(command.c_str());
  ToolAnswer answer;
  // std::system gives a wait status and not the exit code, so the code has to be taken out of it.
  answer.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  answer.json = nlohmann::json::parse(scratch.Read("out"), nullptr, false);
  answer.errors = scratch.Read("err");
  return answer;
}

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

const std::string TownCp949 = "\xC7\xC1\xB7\xD0\xC5\xD7\xB6\xF3";  // "프론테라"

// Sets the flags in the table by hand. The contents stay the 11 bytes of "locked away", which is
// the real size the listing test expects.
GrfWriterEntry Flagged(const std::string& name, uint8_t flags) {
  GrfWriterEntry entry{name, Text("locked away")};
  entry.tableFlags = flags;
  return entry;
}

}  // namespace

// Five records go in and four are listed: the folder is only counted in folderRecords. The others
// cover readable, encrypted and damaged, with two different ways to end up as encrypted.
TEST(ArchiveInspect, ListsEveryEntryWithWhatReadingItWouldGive) {
  TempDir game;
  // The stored bytes are given directly and are no zlib stream. The table still shows a plain file
  // (flags 1, no cipher), yet the tool is expected to call it encrypted.
  GrfWriterEntry notZlib{"data\\raw.txt", {}};
  notZlib.storedBytes = Text("plain text, not zlib data");
  GrfWriterEntry outside{"data\\far.txt", Text("far")};
  // 2147483647 lies far past the end of this small archive, so the entry's data can't be there and
  // it counts as damaged.
  outside.tableOffset = 0x7FFFFFFF;
  std::vector<GrfWriterEntry> written = {
      {"data\\" + TownCp949 + "\\house.rsm", Text("a house"), GrfEncryption::Mixed},
      {"data\\model", {}, GrfEncryption::None, true},
      Flagged("data\\locked.rsw", 0x80),
      notZlib,
      outside,
  };
  GrfImage image = MakeGrf(0x300, written);
  game.Write("data.grf", image.bytes);

  ToolAnswer answer = Inspect(game / "data.grf");
  ASSERT_EQ(answer.exitCode, 0) << answer.errors;
  const nlohmann::json& json = answer.json;
  EXPECT_EQ(json["kind"], "archive");
  EXPECT_EQ(json["version"], "0x300");
  EXPECT_EQ(json["magic"], "Event Horizon");
  EXPECT_EQ(json["fileSize"], image.bytes.size());
  EXPECT_EQ(json["folderRecords"], 1);
  EXPECT_EQ(json["entryCount"], 4);
  // These are locked.rsw and raw.txt. house.rsm is not counted, since its cipher is one the tool
  // can read.
  EXPECT_EQ(json["encryptedCount"], 2);
  EXPECT_EQ(json["damagedCount"], 1);
  struct Expected {
    size_t written;  // index in written
    std::string name, cipher, status;
    int flags;
  } expected[] = {
      {0, "data\\프론테라\\house.rsm", "mixed", "readable", 3},
      {2, "data\\locked.rsw", "unknown", "encrypted", 0x80},
      {3, "data\\raw.txt", "none", "encrypted", 1},
      {4, "data\\far.txt", "none", "damaged", 1},
  };
  ASSERT_EQ(json["entries"].size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const nlohmann::json& entry = json["entries"][i];
    SCOPED_TRACE(entry.dump());
    EXPECT_EQ(entry["name"], expected[i].name);
    EXPECT_EQ(entry["cipher"], expected[i].cipher);
    EXPECT_EQ(entry["status"], expected[i].status);
    EXPECT_EQ(entry["flags"], expected[i].flags);
    if (expected[i].status != "damaged") {
      EXPECT_EQ(entry["offset"], image.dataStarts[expected[i].written]);
    }
    EXPECT_EQ(entry["realSize"], written[expected[i].written].bytes.size());
    EXPECT_EQ(entry.contains("problem"), expected[i].status != "readable");
  }
  EXPECT_EQ(json["entries"][1]["problem"], "is encrypted in a way Morvic cannot read (its flags are 0x80)");
}

// other.GRF has nothing of an archive in it, yet the message must still speak of a GRF archive, so
// the extension has to count in capitals too.
TEST(ArchiveInspect, AnArchiveItCannotReadIsRefused) {
  TempDir game;
  game.Write("data.grf", std::string("Master of Magic, then nothing"));
  game.Write("other.GRF", std::string("no archive at all"));
  for (const char* name : {"data.grf", "other.GRF"}) {
    ToolAnswer answer = Inspect(game / name);
    EXPECT_EQ(answer.exitCode, 1) << name;
    EXPECT_NE(answer.errors.find("morvic-inspect: GRF archive"), std::string::npos) << answer.errors;
  }
  EXPECT_EQ(Inspect(game / "none.grf").exitCode, 1);
}

// The house model is readable but its roof texture is not, and the second model can't be read at
// all. Both are told as problems while the world itself is still described with exit code 0.
TEST(ArchiveInspect, AWorldsEncryptedFilesAreToldWithTheirArchive) {
  TempDir game;
  RsmFile house;
  house.textures = {"roof.bmp"};
  RsmFileNode node;
  node.name = "house";
  node.textureIndices = {0};
  AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  house.nodes = {node};
  RswFile world;
  world.groundName = "field.gnd";
  world.objects = {RswObject{"house.rsm"}, RswObject{"locked.rsm"}};
  GrfWriterEntry roof = Flagged("data\\texture\\roof.bmp", 0x80);
  GrfWriterEntry locked = Flagged("data\\model\\locked.rsm", 0x80);
  GrfWriterEntry sealed = Flagged("data\\sealed.rsw", 0x80);
  game.Write("data.grf", MakeGrf(0x300, {{"data\\field.rsw", MakeRsw(world)},
                                         {"data\\field.gnd", WriteGnd(FlatGnd(2, 2, {}))},
                                         {"data\\model\\house.rsm", MakeRsm(house)},
                                         roof, locked, sealed})
                             .bytes);
  const std::string says = " in GRF archive \"" + game.Path() + "/data.grf\" is encrypted in a way Morvic cannot read";

  // This path does not exist on disk: only data.grf was written, and the tool has to find the
  // world inside it.
  ToolAnswer answer = Inspect(game.Path() + "/data/field.rsw");
  ASSERT_EQ(answer.exitCode, 0) << answer.errors;
  const nlohmann::json& models = answer.json["models"];
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0]["loaded"], true);
  EXPECT_EQ(models[1]["loaded"], false);
  EXPECT_EQ(models[1]["problem"], "locked.rsm" + says);
  ASSERT_EQ(answer.json["textures"].size(), 1u);
  EXPECT_EQ(answer.json["textures"][0]["found"], false);
  EXPECT_EQ(answer.json["textures"][0]["problem"], "roof.bmp" + says);

  // Here the locked file is the one asked for, so the tool fails. Comparing the whole of standard
  // error also proves that nothing else is printed there.
  ToolAnswer refused = Inspect(game.Path() + "/data/sealed.rsw");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.errors, "morvic-inspect: " + game.Path() + "/data/sealed.rsw" + says + "\n");
}

TEST(ArchiveInspect, TheRealToolMadeArchiveListsItsNineEntries) {
  const std::string archive = std::string(MORVIC_REALDATA_DIR) + "/grf/test300.grf";
  if (!fs::is_regular_file(archive)) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  ToolAnswer answer = Inspect(archive);
  ASSERT_EQ(answer.exitCode, 0) << answer.errors;
  ASSERT_EQ(answer.json["entries"].size(), 9u);
  EXPECT_EQ(answer.json["encryptedCount"], 0);
  // Index 8 is the last of the nine, and its name has to come out as UTF-8.
  EXPECT_EQ(answer.json["entries"][8]["name"], "data\\t2_배경1-1.bmp");
  EXPECT_EQ(answer.json["entries"][8]["realSize"], 307254);
}
