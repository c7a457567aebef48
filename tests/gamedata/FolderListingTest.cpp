// Folders as the launcher lists them: wildcards, listing order, hidden entries
// and missing folders.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>

#include "gamedata/GameFiles.h"
#include "tests/support/TempDir.h"

#ifdef _WIN32
#include "gamedata/files/WideText.h"
#endif

namespace {

// Takes the names in the order they were listed and does not sort them, so comparing the result
// also checks the order.
std::vector<std::string> Names(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) names.push_back(entry.name);
  return names;
}

std::vector<std::string> Names(const FolderContents& listing) { return Names(listing.entries); }

void Touch(const TempDir& dir, const std::string& relative) { dir.Write(relative, ""); }

// Missing parents are made too. The path goes through u8path because the tests' paths are UTF-8,
// which Windows would otherwise read in its own code page.
void MakeFolder(const TempDir& dir, const std::string& relative) {
  std::filesystem::create_directories(std::filesystem::u8path(dir / relative));
}

// Hidden as each system hides entries: a name starting with "." on Linux, the
// hidden attribute on Windows.
void Hide(const TempDir& dir, const std::string& relative) {
#ifdef _WIN32
  // The call replaces all of the entry's attributes with the hidden one. The entry must exist
  // already, so Hide comes after Touch or MakeFolder.
  SetFileAttributesW(WidePath(dir / relative).c_str(), FILE_ATTRIBUTE_HIDDEN);
#else
  (void)dir;
  (void)relative;
#endif
}

}  // namespace

TEST(MatchesPattern, WildcardsAndCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"prontera.rsw", "*.rsw", true},
      {"PRONTERA.RSW", "*.rsw", true},
      {"prontera.rsw", "*.RSW", true},
      {"a.b.rsw", "*.rsw", true},
      {".rsw", "*.rsw", true},
      {"rsw", "*.rsw", false},
      {"prontera.rswx", "*.rsw", false},
      {"prontera.rs", "*.rsw", false},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"", "*", true},
      {"x", "", false},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false},
  };
  // "?" takes exactly one character, so "ac" fails against "a?c", and an empty pattern matches no
  // name but an empty one. The long run of a's holds no "c"; a matcher that tries every way of
  // sharing the a's among the stars would take very long to find that out.
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(ListFolder, NameOrderWithoutCaseAndNoHiddenEntries) {
  TempDir dir;
  // Compared in upper case, "A.RSW" comes before "A2.RSW" because "." sorts before "2", and
  // "B.RSW" comes before "BETA" for the same reason. Folders are sorted in among the files, not
  // ahead of them. In lower case "_" would sort before the letters, so the name "_x.rsw" tells the
  // two foldings apart.
  for (const char* name : {"b.rsw", "A.rsw", "C.rsw", "_x.rsw", ".hidden.rsw", "a2.rsw"}) Touch(dir, name);
  MakeFolder(dir, "Beta");
  MakeFolder(dir, ".git");
  for (const char* name : {".hidden.rsw", ".git"}) Hide(dir, name);

  GameFiles files;
  const FolderContents listing = files.ListFolder(dir.Path());
  EXPECT_FALSE(listing.error);
  // Upper-case forms compare: "_" comes after the letters, as on the game's file system.
  EXPECT_EQ(Names(listing), (std::vector<std::string>{"A.rsw", "a2.rsw", "b.rsw", "Beta", "C.rsw",
                                                      "_x.rsw"}));
  for (const FolderEntry& entry : listing.entries) EXPECT_EQ(entry.isFolder, entry.name == "Beta");
}

TEST(ListFolder, MissingFolderIsNotFound) {
  TempDir dir;
  GameFiles files;
  const FolderContents listing = files.ListFolder(dir / "absent/");
  EXPECT_TRUE(listing.entries.empty());
  EXPECT_TRUE(IsNotFound(listing.error)) << listing.error.message();

  Touch(dir, "file");
  // A file named as if it were a folder counts as not found too, although a system may report that
  // with a different error code than a missing entry.
  EXPECT_TRUE(IsNotFound(files.ListFolder(dir / "file/").error));
}

TEST(ListFolder, BackslashesAndEmptyFolderText) {
  TempDir dir;
  Touch(dir, "data/x.rsw");
  GameFiles files;
  // The path mixes the temporary folder's own separators with backslashes, and ends with one, as a
  // typed Windows path may.
  std::string typed = dir.Path() + "\\data\\";
  EXPECT_EQ(Names(files.ListFolder(typed)), std::vector<std::string>{"x.rsw"});

  // An empty folder text means the current folder, so the process is moved into data first. The
  // guard is declared after dir and so is destroyed before it, while the folder still exists.
  ScopedCurrentDirectory current(dir / "data");
  EXPECT_EQ(Names(files.ListFolder("")), std::vector<std::string>{"x.rsw"});
}

TEST(ListFiles, FilesOnlyMatchingThePattern) {
  TempDir dir;
  Touch(dir, "one.rsw");
  Touch(dir, "TWO.RSW");
  Touch(dir, "three.gnd");
  // The name fits the pattern, so only its being a folder can keep it out of the list.
  MakeFolder(dir, "folder.rsw");
  GameFiles files;
  std::error_code error;
  EXPECT_EQ(Names(files.ListFiles(dir.Path() + "/", "*.rsw", error)),
            (std::vector<std::string>{"one.rsw", "TWO.RSW"}));
  EXPECT_FALSE(error);
}

TEST(Separators, EitherKindEndsAPath) {
  EXPECT_TRUE(EndsWithSeparator("/games/ro/"));
  EXPECT_TRUE(EndsWithSeparator("C:\\RO\\"));
  EXPECT_FALSE(EndsWithSeparator("/games/ro"));
  EXPECT_FALSE(EndsWithSeparator(""));
  // Drive paths, which lead into a Wine prefix, are checked in the launcher's RealFoldersTests.
}
