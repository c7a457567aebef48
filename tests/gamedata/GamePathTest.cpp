// Finding files by the Windows-style paths the game's files use on a Linux
// disk: separators, letter case, Korean names in their on-disk forms, drives in
// a Wine prefix, and names that may not leave the game folder. The walk is the
// Linux side's (DiskPathsPosix.cpp); what Windows finds is GameFilesOnDiskTest's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "gamedata/GameFiles.h"

namespace {

#ifndef _WIN32
namespace fs = std::filesystem;

const std::string FieldFloorCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";  // "필드바닥"
const std::string FieldFloorUtf8 = "필드바닥";
const std::string FieldFloorLatin1 = "ÇÊµå¹Ù´Ú";

// Windows-style: the folder as this system has it, then backslashes.
std::string Windows(const TempDir& dir, const std::string& rest) { return dir.Path() + "\\" + rest; }

// One GameFiles per test, so the later look-ups of a test go through the listings the earlier ones kept.
class GamePathTest : public ::testing::Test {
 protected:
  std::string Contents(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = files.Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(missing)";
  }
  GameFiles files;
  TempDir game;
};

TEST_F(GamePathTest, EitherSeparatorAndRepeatsCollapse) {
  game.Write("data/model/tree.rsm", "tree");
  for (const std::string& path :
       {Windows(game, "data\\model\\tree.rsm"), game.Path() + "/data/model/tree.rsm",
        game.Path() + "\\\\data//model\\/tree.rsm", Windows(game, "data/model\\\\tree.rsm")})
    EXPECT_EQ(Contents(path), "tree") << path;
  EXPECT_EQ(files.Resolve(Windows(game, "data\\\\model\\tree.rsm")), game.Path() + "/data/model/tree.rsm");
}

TEST_F(GamePathTest, EveryNameAlongThePathMatchesInAnyCase) {
  game.Write("Data/Model/Prontera/Tree01.rsm", "tree");
  EXPECT_EQ(Contents(Windows(game, "DATA\\model\\PRONTERA\\tree01.RSM")), "tree");
  EXPECT_EQ(files.Resolve(Windows(game, "data\\model\\prontera\\TREE01.rsm")),
            game.Path() + "/Data/Model/Prontera/Tree01.rsm");
  EXPECT_EQ(files.Resolve(Windows(game, "data\\model\\prontera\\tree02.rsm")), "");
  EXPECT_EQ(files.Resolve(Windows(game, "data\\model\\prontera\\tree01.rsm\\more")), "");
}

TEST_F(GamePathTest, KoreanNamesInEachOnDiskForm) {
  struct Case {
    const char* form;
    std::string onDisk;
  };
  const std::vector<Case> cases = {
      {"raw CP949 bytes", FieldFloorCp949},
      {"UTF-8 Korean", FieldFloorUtf8},
      {"CP1252/Latin-1 mojibake", FieldFloorLatin1},
      {"GBK mojibake", "鞘靛官蹿"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("data/texture/" + c.onDisk + "/Grass01.bmp", "grass");
    EXPECT_EQ(Contents(Windows(dir, "data\\texture\\" + FieldFloorCp949 + "\\grass01.BMP")), "grass") << c.form;
    EXPECT_EQ(files.Resolve(Windows(dir, "data\\texture\\" + FieldFloorCp949)),
              dir.Path() + "/data/texture/" + c.onDisk)
        << c.form;
    // The launcher writes the Korean text it lists into torlund.arg.
    EXPECT_EQ(Contents(dir.Path() + "/data/texture/" + FieldFloorUtf8 + "/GRASS01.bmp"), "grass") << c.form;
  }
}

TEST_F(GamePathTest, Cp1252AndLatin1ReadingsDifferBelowA0) {
  // "뷁" is 0x94 0xEE: CP1252 reads "”î", Latin-1 reads U+0094 then "î".
  const std::string bwoek = "\x94\xEE";
  for (const std::string& onDisk : {std::string("”î"), std::string("\u0094î")}) {
    TempDir dir;
    dir.Write("data/" + onDisk + ".gnd", "ground");
    EXPECT_EQ(Contents(Windows(dir, "data\\" + bwoek + ".GND")), "ground") << onDisk;
  }
}

TEST_F(GamePathTest, ATrailByteThatLooksLikeALetterIsNotFolded) {
  // "괔" is 0x82 0x41 in CP949; 0x82 0x61 is another syllable, not its lower case.
  game.Write("data/\x82\x61.rsm", "other");
  EXPECT_EQ(Contents(Windows(game, "data\\\x82\x41.rsm")), "(missing)");
  game.Write("data/괔.rsm", "this");
  EXPECT_EQ(Contents(Windows(game, "data\\\x82\x41.RSM")), "this");
}

TEST_F(GamePathTest, TheExactNameWinsOverFoldedAndDecodedOnes) {
  game.Write("data/House.rsm", "capital");
  game.Write("data/house.rsm", "lower");
  game.Write("data/" + FieldFloorCp949 + ".rsm", "raw");
  game.Write("data/" + FieldFloorUtf8 + ".rsm", "korean");
  game.Write("data/" + FieldFloorLatin1 + ".rsm", "mojibake");
  struct Case {
    std::string name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"house.rsm", "lower"},
      {"House.rsm", "capital"},
      // Neither is exact: the same one every time (the smaller bytes).
      {"HOUSE.rsm", "capital"},
      {FieldFloorCp949 + ".rsm", "raw"},
      // The same bytes in another case before the same text in another encoding.
      {FieldFloorCp949 + ".RSM", "raw"},
      {FieldFloorUtf8 + ".rsm", "korean"},
  };
  for (int pass = 0; pass < 2; ++pass)  // listed afresh, then from the kept listing
    for (const Case& c : cases) EXPECT_EQ(Contents(Windows(game, "data\\" + c.name)), c.expected) << c.name;
}

TEST_F(GamePathTest, KoreanBeatsMojibakeWhenBothAreThere) {
  game.Write("data/" + FieldFloorLatin1 + ".rsm", "mojibake");
  game.Write("data/" + FieldFloorUtf8 + ".rsm", "korean");
  EXPECT_EQ(Contents(Windows(game, "data\\" + FieldFloorCp949 + ".rsm")), "korean");
}

TEST_F(GamePathTest, RelativePathsStartAtTheCurrentDirectory) {
  game.Write("Blank.BMP", "blank");
  game.Write("data/Alberta.rsw", "world");
  ScopedCurrentDirectory current(game.Path());
  EXPECT_EQ(Contents("blank.bmp"), "blank");
  EXPECT_EQ(Contents("DATA\\alberta.RSW"), "world");
  EXPECT_EQ(Contents(".\\data\\..\\blank.bmp"), "blank");
  EXPECT_EQ(files.Resolve(""), "");
}

TEST_F(GamePathTest, ListingsFollowTheFolderAsItChanges) {
  game.Write("data/model/a.rsm", "a");
  EXPECT_EQ(Contents(Windows(game, "data\\model\\A.rsm")), "a");
  // Added in the same clock tick as the listing was made: still found.
  game.Write("data/model/b.rsm", "b");
  EXPECT_EQ(Contents(Windows(game, "data\\model\\B.rsm")), "b");
  // Gone, and renamed to another case, after the folder was listed.
  fs::remove(game / "data/model/a.rsm");
  EXPECT_EQ(Contents(Windows(game, "data\\model\\A.rsm")), "(missing)");
  fs::rename(game / "data/model/b.rsm", game / "data/model/B2.rsm");
  EXPECT_EQ(Contents(Windows(game, "data\\model\\b.rsm")), "(missing)");
  EXPECT_EQ(Contents(Windows(game, "data\\model\\b2.rsm")), "b");
}

TEST_F(GamePathTest, FoldersAndMissingFilesAreNotRead) {
  game.Write("data/model/tree.rsm", "tree");
  EXPECT_FALSE(files.Read(Windows(game, "DATA\\MODEL")));
  EXPECT_EQ(files.Resolve(Windows(game, "DATA\\MODEL")), game.Path() + "/data/model");
  EXPECT_FALSE(files.Read(Windows(game, "data\\model\\")));
  EXPECT_FALSE(files.Read(Windows(game, "nothing\\tree.rsm")));
}

// A Wine prefix of its own for each test; the environment is put back afterwards.
class WineDriveTest : public GamePathTest {
 protected:
  void SetUp() override {
    GamePathTest::SetUp();
    for (const char* name : {"WINEPREFIX", "HOME"})
      if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    setenv("WINEPREFIX", prefix.Path().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("WINEPREFIX");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  }
  // A prefix as Wine makes it: drive_c, and dosdevices/c: linking to it.
  static void MakeDriveC(const TempDir& root, bool withDosdevices) {
    root.Write("drive_c/Program Files/Gravity/RagnarokOnline/data/Prontera.rsw", "world");
    if (!withDosdevices) return;
    fs::create_directories(root / "dosdevices");
    fs::create_directory_symlink("../drive_c", root / "dosdevices/c:");
  }
  std::vector<std::pair<std::string, std::string>> saved;
  TempDir prefix;
};

TEST_F(WineDriveTest, DriveLettersLeadIntoThePrefix) {
  MakeDriveC(prefix, true);
  const std::string folder = "C:\\Program Files\\Gravity\\RagnarokOnline";
  EXPECT_EQ(Contents(folder + "\\data\\prontera.rsw"), "world");
  EXPECT_EQ(Contents("c:/program files/gravity/ragnarokonline/DATA/prontera.rsw"), "world");
  EXPECT_EQ(files.Resolve(folder), prefix.Path() + "/dosdevices/c:/Program Files/Gravity/RagnarokOnline");
  // A drive the prefix doesn't have names nothing.
  EXPECT_EQ(files.Resolve("D:\\Games"), "");
}

TEST_F(WineDriveTest, APrefixWithOnlyDriveCAndOtherDrives) {
  MakeDriveC(prefix, false);
  EXPECT_EQ(Contents("C:\\Program Files\\Gravity\\RagnarokOnline\\data\\Prontera.rsw"), "world");
  TempDir elsewhere;
  elsewhere.Write("Games/RO/data/x.gnd", "ground");
  fs::create_directories(prefix / "dosdevices");
  fs::create_directory_symlink(elsewhere.Path(), prefix / "dosdevices/d:");
  EXPECT_EQ(Contents("D:\\games\\ro\\DATA\\X.GND"), "ground");
}

TEST_F(WineDriveTest, WithoutWineprefixTheHomeWineFolder) {
  unsetenv("WINEPREFIX");
  TempDir home;
  TempDir& wine = prefix;
  fs::create_directory_symlink(wine.Path(), home / ".wine");
  MakeDriveC(wine, true);
  setenv("HOME", home.Path().c_str(), 1);
  EXPECT_EQ(Contents("C:\\Program Files\\Gravity\\RagnarokOnline\\data\\Prontera.rsw"), "world");
}

#endif

TEST(GameFolderNamesTest, NamesFromFilesStayInsideTheGameFolder) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"tree.rsm", false},          {"prontera\\tree.rsm", false}, {"..tree.rsm", false},
      {"a..\\b.rsm", false},        {"", false},                   {"..", true},
      {"..\\escaped.rsm", true},    {"a\\..\\..\\b.rsm", true},    {"a/../b.rsm", true},
      {"prontera\\..", true},       {"\\etc\\passwd", true},       {"/etc/passwd", true},
      {"C:\\outside.rsm", true},    {"c:outside.rsm", true},
  };
  for (const auto& [name, leaves] : cases) {
    EXPECT_EQ(LeavesGameFolder(name), leaves) << name;
    EXPECT_EQ(ComposeGamePath("C:\\Game", "data\\model", name).empty(), leaves) << name;
  }
}

TEST(GameFolderNamesTest, ComposedPathsAndTheirLimit) {
  EXPECT_EQ(ComposeGamePath("C:\\Program Files\\RO", "data", "alberta.gnd"), "C:\\Program Files\\RO\\data\\alberta.gnd");
  EXPECT_EQ(ComposeGamePath("/home/player/ro", "data\\texture", "a\\b.bmp"), "/home/player/ro\\data\\texture\\a\\b.bmp");
  const std::string folder = "/game";  // "/game\data\model\" is 17 characters
  EXPECT_EQ(ComposeGamePath(folder, "data\\model", std::string(494, 'n')).size(), 511u);
  EXPECT_EQ(ComposeGamePath(folder, "data\\model", std::string(495, 'n')), "");
}

#ifndef _WIN32
TEST_F(GamePathTest, RefusedNamesAreNotOpenedEvenWhereTheFileExists) {
  game.Write("escaped.rsm", "outside");
  game.Write("data/model/inside.rsm", "inside");
  // The game folder itself may say anything; only the name from the file is held back.
  const std::string gameFolder = Windows(game, "data\\..");
  EXPECT_EQ(Contents(ComposeGamePath(gameFolder, "data\\model", "inside.rsm")), "inside");
  for (const std::string& name : {std::string("..\\..\\escaped.rsm"), "\\" + game.Path().substr(1) + "\\escaped.rsm"})
    EXPECT_EQ(Contents(ComposeGamePath(gameFolder, "data\\model", name)), "(missing)") << name;
}
#endif

}  // namespace
