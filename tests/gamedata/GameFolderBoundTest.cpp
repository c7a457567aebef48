// The game folder as a boundary: symbolic links inside it are followed only
// while they stay inside, for reading and for listing alike. Links are made on
// Windows too where the system lets the test make them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/files/FolderBound.h"
#include "gamedata/files/NativeFile.h"
#include "gamedata/writers/GrfWriter.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(GameFiles& files, const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = files.Read(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(missing)";
}

std::vector<std::string> Listed(GameFiles& files, const std::string& folder) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : files.ListFolder(folder).entries) names.push_back(entry.text);
  return names;
}

// Without links nothing is held back, however the game folder is written: the
// real paths the system gives (on Windows its final paths) lie where the names do.
TEST(GameFolderWithoutLinks, EveryFileBelowItIsRead) {
  TempDir game, work;
  game.Write("data/model/Tree.rsm", "tree");
  game.Write("data/texture/grass.bmp", "grass");
  std::string upper = game.Path();
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  ScopedCurrentDirectory current(fs::u8path(game.Path()).parent_path().u8string());
  const std::string relative = fs::u8path(game.Path()).filename().u8string();
  for (const std::string& folder : {game.Path(), game.Path() + "/", game.Path() + "\\.\\", upper, relative}) {
    GameFiles files;
    files.SetGameFolder(folder);
    EXPECT_EQ(Contents(files, folder + "\\data\\model\\TREE.RSM"), "tree") << folder;
    EXPECT_EQ(Contents(files, folder + "/data/texture/grass.bmp"), "grass") << folder;
    EXPECT_EQ(Listed(files, folder + "\\data\\"), (std::vector<std::string>{"model", "texture"})) << folder;
  }
  EXPECT_EQ(RealPath(game / "data/missing.rsw"), "");
  EXPECT_TRUE(LiesIn(AbsoluteNativePath(RealPath(game / "data/model/Tree.rsm")), AbsoluteNativePath(RealPath(game.Path()))));
}

// A game folder whose data folder holds links of every kind, and a folder out of it.
class GameFolderBound : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Write("data/model/real.rsm", "inside");
    game.Write("data/texture/shared/grass.bmp", "grass");
    elsewhere.Write("passwd", "root:x:0:0");
    elsewhere.Write("models/far.rsm", "far");
    try {
      fs::create_symlink(fs::u8path(elsewhere / "passwd"), fs::u8path(game / "data/model/x.rsm"));
      fs::create_symlink(fs::u8path(game / "data/model/real.rsm"), fs::u8path(game / "data/model/near.rsm"));
      fs::create_symlink("../model/real.rsm", fs::u8path(game / "data/texture/relative.rsm"));
      fs::create_directory_symlink(fs::u8path(elsewhere / "models"), fs::u8path(game / "data/model/far"));
      fs::create_directory_symlink(fs::u8path(game / "data/texture/shared"), fs::u8path(game / "data/texture/near"));
      fs::create_directory_symlink(fs::u8path(game.Path()), fs::u8path(elsewhere / "game-link"));
    } catch (const fs::filesystem_error& error) {
      GTEST_SKIP() << "symbolic links can't be made here: " << error.what();
    }
  }

  std::string In(const std::string& folder, const std::string& rest) const { return folder + "\\" + rest; }

  TempDir game, elsewhere;
};

TEST_F(GameFolderBound, LinksAreFollowedWhileTheyStayInside) {
  struct Case {
    const char* name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"data\\model\\x.rsm", "(missing)"},  // out to another folder: as if not there
      {"data\\model\\far\\far.rsm", "(missing)"},  // through a folder linked out
      {"data\\model\\near.rsm", "inside"},
      {"DATA\\Model\\NEAR.RSM", "inside"},
      {"data\\texture\\relative.rsm", "inside"},
      {"data\\texture\\near\\grass.bmp", "grass"},
  };
  // The game folder as typed, or through a link to it: the same files either way.
  for (const std::string& folder : {game.Path(), game.Path() + "\\", elsewhere / "game-link"}) {
    GameFiles files;
    files.SetGameFolder(folder);
    for (const Case& c : cases) EXPECT_EQ(Contents(files, In(folder, c.name)), c.expected) << folder << " " << c.name;
    EXPECT_EQ(Listed(files, In(folder, "data\\model\\")), (std::vector<std::string>{"near.rsm", "real.rsm"}));
    EXPECT_EQ(Listed(files, In(folder, "data\\texture\\")),
              (std::vector<std::string>{"near", "relative.rsm", "shared"}));
    FolderContents far = files.ListFolder(In(folder, "data\\model\\far\\"));
    EXPECT_TRUE(far.entries.empty());
    EXPECT_TRUE(IsNotFound(far.error));
  }
}

TEST_F(GameFolderBound, OnlyPathsBelowTheGameFolderAreHeldBack) {
  GameFiles files;
  files.SetGameFolder(game.Path());
  EXPECT_EQ(Contents(files, elsewhere / "passwd"), "root:x:0:0");
  // Without a game folder every link leads wherever it goes, as for a tool reading one file.
  GameFiles unbound;
  EXPECT_EQ(Contents(unbound, In(game.Path(), "data\\model\\x.rsm")), "root:x:0:0");
}

TEST_F(GameFolderBound, ANameLinkedOutIsReadFromTheArchiveAsIfMissing) {
  const std::vector<uint8_t> archive = MakeGrf(0x200, {{"data\\model\\x.rsm", {'g', 'r', 'f'}}}).bytes;
  game.Write("data.grf", archive);
  GameFiles files;
  files.SetGameFolder(game.Path());
  EXPECT_EQ(Contents(files, In(game.Path(), "data\\model\\x.rsm")), "grf");
}

}  // namespace
