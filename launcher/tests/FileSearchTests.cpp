#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "launcher/FileSearch.h"
#include "launcher/tests/LauncherTestSupport.h"

namespace {

using Found = std::vector<std::string>;

FileKinds All() { return {true, true, true}; }

// A game folder with files of every kind, some nested, some to be left out.
class GameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"data/prontera.rsw", "data/GEFFEN.RSW", "data/.hidden.rsw",
                             "data/sub/inside.rsw", "data/prontera.gnd", "data/notes.txt",
                             "data/model/tree.rsm", "data/model/ROCK.RSM",
                             "data/model/a/well.rsm", "data/model/a/deep/er/stone.rsm",
                             "data/model/a/b/lamp.rsm", "data/model/b/bench.rsm",
                             "data/model/.svn/ignored.rsm", "data/model/b/x.gnd"})
      Touch(game.filePath(name));
  }

  std::string Folder() const { return game.path().toStdString() + "/"; }

  QTemporaryDir game;
};

}  // namespace

TEST_F(GameFolder, WorldsThenGroundsThenTheWalk) {
  std::vector<std::string> errors;
  EXPECT_EQ(FindGameFiles(Folder(), All(), &errors),
            (Found{"data/GEFFEN.RSW", "data/prontera.rsw", "data/prontera.gnd",
                   // the folder's own files, then each sub-folder's whole tree in name order
                   "data/model/ROCK.RSM", "data/model/tree.rsm", "data/model/a/well.rsm",
                   "data/model/a/b/lamp.rsm", "data/model/a/deep/er/stone.rsm",
                   "data/model/b/bench.rsm"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(GameFolder, EachKindAlone) {
  struct Case {
    FileKinds kinds;
    Found expected;
  } cases[] = {
      {{true, false, false}, {"data/GEFFEN.RSW", "data/prontera.rsw"}},
      {{false, true, false}, {"data/prontera.gnd"}},
      {{false, false, true},
       {"data/model/ROCK.RSM", "data/model/tree.rsm", "data/model/a/well.rsm",
        "data/model/a/b/lamp.rsm", "data/model/a/deep/er/stone.rsm", "data/model/b/bench.rsm"}},
      {{false, false, false}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindGameFiles(Folder(), c.kinds), c.expected);
}

TEST_F(GameFolder, TypedPathsAreJoinedAsTheyAre) {
  // No separator is added: "…/game" + "data/" is a folder that does not exist.
  std::string noSeparator = game.path().toStdString();
  std::vector<std::string> errors;
  EXPECT_TRUE(FindGameFiles(noSeparator, All(), &errors).empty());
  EXPECT_TRUE(errors.empty());

  // A backslash typed by the user works as a separator; items still use "/".
  const std::string backslashed = game.path().toStdString() + "\\";
  EXPECT_EQ(FindGameFiles(backslashed, {false, false, true}).front(), "data/model/ROCK.RSM");
}

TEST_F(GameFolder, EmptyGameFolderSearchesTheCurrentDirectory) {
  CurrentFolder current(game.path());
  EXPECT_EQ(FindGameFiles("", {true, false, true}).size(), 8u);
}

TEST(FileSearch, MissingFoldersGiveNothingAndNoMessage) {
  QTemporaryDir game;
  std::vector<std::string> errors;
  EXPECT_TRUE(FindGameFiles(game.filePath("absent/").toStdString(), All(), &errors).empty());
  Touch(game.filePath("data/x.rsw"));  // data without a model folder
  EXPECT_EQ(FindGameFiles(game.path().toStdString() + "/", All(), &errors), Found{"data/x.rsw"});
  EXPECT_TRUE(errors.empty());
}

TEST(FileSearch, BothModelGenerationsComeInOneListingOrderAndNoOtherEnding) {
  QTemporaryDir game;
  for (const char* name : {"data/model/b.rsm2", "data/model/a.rsm", "data/model/C.RSM2", "data/model/d.rsmx",
                           "data/model/e.rsm2.bak", "data/model/sub/f.rsm2"})
    Touch(game.filePath(name));
  EXPECT_EQ(FindGameFiles(game.path().toStdString() + "/", {false, false, true}),
            (Found{"data/model/a.rsm", "data/model/b.rsm2", "data/model/C.RSM2", "data/model/sub/f.rsm2"}));
}

TEST(FileSearch, EverySubFolderIsWalked) {
  QTemporaryDir game;
  Touch(game.filePath("data/model/own.rsm"));
  for (int i = 0; i < 300; ++i)
    Touch(game.filePath(QString("data/model/d%1/m.rsm").arg(i, 3, 10, QChar('0'))));
  Touch(game.filePath("data/model/zz/last.rsm"));

  std::vector<std::string> errors;
  const Found items = FindGameFiles(game.path().toStdString() + "/", {false, false, true}, &errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(items.size(), 302u);
  EXPECT_EQ(items.front(), "data/model/own.rsm");
  EXPECT_EQ(items[1], "data/model/d000/m.rsm");
  EXPECT_EQ(items[300], "data/model/d299/m.rsm");
  EXPECT_EQ(items.back(), "data/model/zz/last.rsm");
}

TEST(FileSearch, WalkErrorEndsOnlyItsLevel) {
  // A pair of links pointing at each other cannot be resolved: testing that entry
  // fails with an error other than not-found.
  QTemporaryDir game;
  for (const char* name : {"data/model/a/one.rsm", "data/model/b/two.rsm",
                           "data/model/b/c/never.rsm", "data/model/d/three.rsm"})
    Touch(game.filePath(name));
  ASSERT_TRUE(QFile::link("loop2", game.filePath("data/model/b/loop1")));
  ASSERT_TRUE(QFile::link("loop1", game.filePath("data/model/b/loop2")));

  std::vector<std::string> errors;
  EXPECT_EQ(FindGameFiles(game.path().toStdString() + "/", {false, false, true}, &errors),
            (Found{"data/model/a/one.rsm", "data/model/b/two.rsm", "data/model/d/three.rsm"}));
  const std::error_code loop = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  EXPECT_EQ(errors, Found{std::to_string(loop.value()) + " " + loop.message()});
}

TEST(FileSearch, DataFolderErrorShowsOneMessage) {
  QTemporaryDir game;
  ASSERT_TRUE(QFile::link("data", game.filePath("data")));
  std::vector<std::string> errors;
  EXPECT_TRUE(FindGameFiles(game.path().toStdString() + "/", All(), &errors).empty());
  EXPECT_EQ(errors.size(), 1u);
}

TEST(FileSearch, LinkBackUpTheTreeIsWalkedOnce) {
  QTemporaryDir game;
  Touch(game.filePath("data/model/sub/m.rsm"));
  ASSERT_TRUE(QFile::link("..", game.filePath("data/model/sub/up")));
  std::vector<std::string> errors;
  EXPECT_EQ(FindGameFiles(game.path().toStdString() + "/", {false, false, true}, &errors),
            Found{"data/model/sub/m.rsm"});
  EXPECT_TRUE(errors.empty());
}

TEST(FileSearch, WalkStopsWhenTheWindowSaysSo) {
  QTemporaryDir game;
  for (const char* name : {"data/model/a/1.rsm", "data/model/b/2.rsm", "data/model/c/3.rsm"})
    Touch(game.filePath(name));
  Found items;
  int calls = 0;
  SearchContext context;
  context.gameFolder = game.path().toStdString() + "/";
  context.addItem = [&](FoundFile file) { items.push_back(file.item); };
  context.handleEvents = [&] { return ++calls < 2; };
  RecurseDirs(context.gameFolder + "data/model", context);
  // The top level's listing is cut after its second entry: nothing is walked.
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(context.stopped);
  EXPECT_EQ(calls, 2);
}
