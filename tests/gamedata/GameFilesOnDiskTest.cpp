// Game files read by the paths the game's files compose, from this system's own
// disk: the same cases pass on Linux and, built for Windows, under Wine, where
// names are opened through the wide-character API.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/files/CurrentDirectory.h"
#include "gamedata/files/NameConverters.h"
#include "gamedata/files/NativeFile.h"
#include "gamedata/writers/GrfWriter.h"
#include "tests/support/TempDir.h"

#ifdef _WIN32
#include "gamedata/files/WideText.h"
#endif

namespace {

// "필드바닥" (the ground textures' folder) and "프론테라" (a town), as the game's files hold them.
const std::string FieldFloorCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";
// These UTF-8 literals depend on the compiler keeping the source's text as UTF-8, while the CP949
// forms are written as byte escapes and stay the same under any setting.
const std::string FieldFloorUtf8 = "필드바닥";
const std::string PronteraCp949 = "\xC7\xC1\xB7\xD0\xC5\xD7\xB6\xF3";
const std::string PronteraUtf8 = "프론테라";

// Joins with a backslash on every system, so on Linux the paths under test mix both separators.
std::string In(const TempDir& game, const std::string& rest) { return game.Path() + "\\" + rest; }

// A file that can't be read gives "(missing)", which keeps it apart from a file that exists and is
// empty.
std::string Contents(GameFiles& files, const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = files.Read(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(missing)";
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Folders get a closing backslash, so one comparison checks both the shown text and whether an
// entry is a folder.
std::vector<std::string> Texts(const FolderContents& listing) {
  std::vector<std::string> texts;
  for (const FolderEntry& entry : listing.entries) texts.push_back(entry.text + (entry.isFolder ? "\\" : ""));
  return texts;
}

TEST(GameFilesOnDisk, NamesAreFoundWhateverTheirCaseAndByTheirCp949Bytes) {
  TempDir game;
  // Extracted in Unicode: UTF-8 names on Linux, UTF-16 ones on Windows.
  game.Write("data/texture/" + FieldFloorUtf8 + "/Grass.bmp", "grass");
  game.Write("data/model/" + PronteraUtf8 + "/house.rsm", "house");
  GameFiles files;
  // Folder names are given in CP949 or UTF-8 bytes, in other cases than on disk and with doubled
  // separators, and must reach the same file. The last two cases show the limit: a file is found
  // only in the folder that was asked for, so house.rsm is not found under the other folder, nor
  // grass.bmp one level up.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {In(game, "data\\texture\\" + FieldFloorCp949 + "\\grass.bmp"), "grass"},
      {In(game, "DATA\\Texture\\" + FieldFloorUtf8 + "\\GRASS.BMP"), "grass"},
      {In(game, "data/model/" + PronteraCp949 + "/HOUSE.RSM"), "house"},
      {In(game, "data\\\\model\\" + PronteraCp949 + "\\\\house.rsm"), "house"},
      {In(game, "data\\model\\" + FieldFloorCp949 + "\\house.rsm"), "(missing)"},
      {In(game, "data\\texture\\grass.bmp"), "(missing)"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(Contents(files, path), expected) << path;
  EXPECT_TRUE(files.Resolve(In(game, "data\\model\\nothing.rsm")).empty());
}

TEST(GameFilesOnDisk, WhatTheDiskLacksComesFromTheArchive) {
  TempDir game;
  // The archive lies beside the data folder and is never named to GameFiles, which has to find it
  // from the path asked for. Its entry names hold CP949 bytes and backslashes. One entry is found
  // only in the archive and the other is on disk as well, with different contents to show which
  // one was read.
  game.Write("data.grf", MakeGrf(0x200, {{"data\\texture\\" + FieldFloorCp949 + "\\stone.bmp", Bytes("stone")},
                                          {"data\\prontera.rsw", Bytes("archived")}})
                             .bytes);
  game.Write("data/prontera.rsw", "extracted");
  GameFiles files;
  EXPECT_EQ(Contents(files, In(game, "data\\texture\\" + FieldFloorCp949 + "\\STONE.BMP")), "stone");
  // Both places have this world, and the extracted file wins over the archived one.
  EXPECT_EQ(Contents(files, In(game, "data\\Prontera.rsw")), "extracted");
}

TEST(GameFilesOnDisk, AFolderListsTheDiskAndTheArchiveAsTheLauncherShowsThem) {
  TempDir game;
  game.Write("data/texture/" + FieldFloorUtf8 + "/grass.bmp", "grass");
  game.Write("data/texture/wall.bmp", "wall");
  // The archive adds a folder that the disk lacks, known only from the path of the file in it, and
  // a second wall.bmp that differs in case. The listing must show that name once, in the disk's
  // spelling.
  game.Write("data.grf", MakeGrf(0x200, {{"data\\texture\\" + PronteraCp949 + "\\roof.bmp", Bytes("roof")},
                                          {"data\\texture\\Wall.bmp", Bytes("archived wall")}})
                             .bytes);
  GameFiles files;
  FolderContents listing = files.ListFolder(game.Path() + "/data/texture/");
  EXPECT_FALSE(listing.error);
  std::vector<std::string> texts = Texts(listing);
  // Sorted here by plain bytes, so that the check does not depend on listing order: "w" is 0x77
  // and comes before the Korean names, whose UTF-8 starts with 0xED.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"wall.bmp", PronteraUtf8 + "\\", FieldFloorUtf8 + "\\"}));
  // What the listing shows opens again.
  EXPECT_EQ(Contents(files, game.Path() + "/data/texture/" + FieldFloorUtf8 + "/grass.bmp"), "grass");
  // The listing showed this folder in UTF-8 while the archive holds it in CP949, so the shown text
  // has to be turned back to find the entry.
  EXPECT_EQ(Contents(files, game.Path() + "/data/texture/" + PronteraUtf8 + "/roof.bmp"), "roof");

  std::error_code error;
  EXPECT_TRUE(files.ListFiles(game.Path() + "/data/nothing/", "*.rsw", error).empty());
  EXPECT_TRUE(IsNotFound(error)) << error.message();
}

TEST(GameFilesOnDisk, HiddenEntriesAreNotListed) {
  TempDir game;
  game.Write("data/shown.rsw", "shown");
#ifdef _WIN32
  game.Write("data/hidden.rsw", "hidden");
  ASSERT_TRUE(SetFileAttributesW(WidePath(game.Path() + "/data/hidden.rsw").c_str(), FILE_ATTRIBUTE_HIDDEN));
#else
  game.Write("data/.hidden.rsw", "hidden");
#endif
  GameFiles files;
  std::error_code error;
  // The pattern is in capitals and the file name is not, so the match must ignore case while the
  // hidden world, which fits just as well, stays out.
  std::vector<FolderEntry> worlds = files.ListFiles(game.Path() + "/data/", "*.RSW", error);
  ASSERT_EQ(worlds.size(), 1u);
  EXPECT_EQ(worlds[0].text, "shown.rsw");
}

TEST(GameFilesOnDisk, RelativePathsStartInAKoreanCurrentFolder) {
  TempDir game;
  game.Write(PronteraUtf8 + "/data/prontera.rsw", "world");
  ScopedCurrentDirectory inside(game.Path() + "/" + PronteraUtf8);
  const std::string current = CurrentDirectory();
  // Must come before the substr below: with a shorter path the unsigned subtraction would wrap
  // round and substr would throw instead of the check failing.
  ASSERT_GE(current.size(), PronteraUtf8.size());
  // Only the end of the path is compared, because the system may write the way to the temporary
  // folder differently from how the test was given it.
  EXPECT_EQ(current.substr(current.size() - PronteraUtf8.size()), PronteraUtf8);
  GameFiles files;
  EXPECT_EQ(Contents(files, "data\\PRONTERA.RSW"), "world");
  // Goes up out of the current folder and back in by its CP949 name, so ".." and the name
  // conversion have to work together in one relative path.
  EXPECT_EQ(Contents(files, "..\\" + PronteraCp949 + "\\data\\prontera.rsw"), "world");
}

TEST(NativeFiles, ReadAtOffsetsAndStatus) {
  TempDir folder;
  folder.Write(FieldFloorUtf8 + ".bin", "0123456789");
  const std::string path = folder.Path() + "/" + FieldFloorUtf8 + ".bin";
  NativeStatus status = StatNative(path);
  EXPECT_TRUE(status.exists && status.isFile && !status.isFolder);
  EXPECT_EQ(status.size, 10u);
  EXPECT_TRUE(StatNative(folder.Path()).isFolder);
  EXPECT_FALSE(StatNative(folder.Path() + "/none").exists);

  std::string error;
  std::unique_ptr<NativeFile> file = NativeFile::Open(path, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->Size(), 10u);
  uint8_t bytes[4] = {};
  // Four bytes from offset 6 end exactly at the size of 10 and are read. From offset 8 they would
  // need 12, and the read must fail instead of giving the two bytes that are there.
  ASSERT_TRUE(file->ReadAt(6, bytes, 4));
  EXPECT_EQ(std::string(bytes, bytes + 4), "6789");
  EXPECT_FALSE(file->ReadAt(8, bytes, 4)) << "past the end";
  // On Linux the system lets a folder be opened for reading, so Open has to tell a folder from a
  // file by itself.
  EXPECT_FALSE(NativeFile::Open(folder.Path(), error)) << "a folder is no file";
  EXPECT_FALSE(NativeFile::Open(folder.Path() + "/none", error));
  EXPECT_FALSE(error.empty());

  // One folder, however it is named, is one folder.
  folder.Write("sub/x", "x");
  // The two paths differ as text, so the identity has to come from the folder they lead to and not
  // from the way it is written.
  EXPECT_EQ(FolderIdentity(folder.Path() + "/sub"), FolderIdentity(folder.Path() + "/sub/../sub"));
  EXPECT_NE(FolderIdentity(folder.Path() + "/sub"), FolderIdentity(folder.Path()));
}

TEST(SystemText, TheFilesAUserEditsKeepEveryText) {
  // The system's code page where it holds the text, UTF-8 where it does not: nothing is lost either way.
  for (const std::string& text : {std::string("C:\\Games\\RO\\"), std::string("C:\\Jeux\\Ragnarök\\"),
                                 std::string("C:\\") + PronteraUtf8 + "\\", std::string()})
    EXPECT_EQ(FromSystemText(ToSystemText(text)), text);
  // Plain ASCII has the same bytes in UTF-8 and in the usual system code pages, so this result can
  // be stated exactly. For the other texts the bytes depend on the system, which is why only the
  // round trip is compared.
  EXPECT_EQ(ToSystemText("data\\prontera.rsw"), "data\\prontera.rsw");
}

}  // namespace
