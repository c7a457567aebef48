// The searches over game folders that keep their data in GRF archives: archived
// files are listed as if extracted, merged with the disk's in listing order,
// each name once; a damaged archive gives one message naming it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "gamedata/grf/GameArchives.h"
#include "gamedata/writers/GrfWriter.h"
#include "launcher/FileSearch.h"
#include "launcher/qt/FileList.h"
#include "launcher/tests/LauncherFixture.h"

namespace {

using Found = std::vector<std::string>;

const std::string VillageCp949 = "\xB8\xB6\xC0\xBB";  // "마을"

FileKinds All() { return {true, true, true}; }

void WriteArchive(const QTemporaryDir& game, const char* name, const std::vector<std::string>& entries,
                  uint32_t version = 0x200) {
  std::vector<GrfWriterEntry> written;
  for (const std::string& entry : entries) written.push_back({entry, {'x'}});
  const std::vector<uint8_t> bytes = MakeGrf(version, written).bytes;
  WriteBytes(game.filePath(name), std::string(bytes.begin(), bytes.end()));
}

class GrfSearch : public ::testing::Test {
 protected:
  std::string Folder() const { return game.path().toStdString() + "/"; }
  QTemporaryDir game;
};

}  // namespace

TEST_F(GrfSearch, AGameFolderWithOnlyAnArchiveListsItsFiles) {
  for (uint32_t version : {0x200u, 0x103u}) {
    SCOPED_TRACE(version);
    WriteArchive(game, "data.grf",
                 {"data\\prontera.rsw", "DATA\\Alberta.RSW", "data\\.hidden.rsw", "data\\sub\\inside.rsw",
                  "data\\prontera.gnd", "data\\notes.txt", "data\\model\\tree.rsm",
                  "data\\model\\" + VillageCp949 + "\\house.rsm", "data\\model\\a\\deep\\stone.RSM",
                  "data\\model\\.svn\\ignored.rsm", "other\\elsewhere.rsw"},
                 version);
    std::vector<std::string> errors;
    EXPECT_EQ(FindGameFiles(Folder(), All(), &errors),
              (Found{"data/Alberta.RSW", "data/prontera.rsw", "data/prontera.gnd", "data/model/tree.rsm",
                     "data/model/a/deep/stone.RSM", "data/model/마을/house.rsm"}));
    EXPECT_TRUE(errors.empty());
  }
}

TEST_F(GrfSearch, DiskAndArchivesMergeInListingOrderEachNameOnce) {
  for (const char* name : {"data/b.rsw", "data/Prontera.RSW", "data/model/a/well.rsm", "data/model/c/x.rsm"})
    Touch(game.filePath(name));
  // The disk holds the Korean folder as Latin-1 mojibake, the archives as CP949.
  Touch(game.filePath("data/model/¸¶À»/inn.rsm"));
  WriteArchive(game, "data.grf",
               {"data\\prontera.rsw", "data\\a.rsw", "data\\model\\A\\lamp.rsm", "data\\model\\a\\WELL.rsm",
                "data\\model\\b\\bench.rsm", "data\\model\\" + VillageCp949 + "\\house.rsm"});
  WriteArchive(game, "rdata.grf", {"data\\c.rsw", "data\\A.RSW"});
  EXPECT_EQ(FindGameFiles(Folder(), All()),
            (Found{"data/a.rsw", "data/b.rsw", "data/c.rsw", "data/Prontera.RSW",
                   // folder "a" is the disk's, holding both its own and the archive's files
                   "data/model/a/lamp.rsm", "data/model/a/well.rsm", "data/model/b/bench.rsm",
                   "data/model/c/x.rsm", "data/model/마을/house.rsm", "data/model/마을/inn.rsm"}));
}

TEST_F(GrfSearch, DataIniNamesTheArchives) {
  WriteBytes(game.filePath("DATA.INI"), "[Data]\r\n0=patch.grf\r\n1=main.grf\r\n");
  WriteArchive(game, "main.grf", {"data\\main.rsw"});
  WriteArchive(game, "Patch.GRF", {"data\\patch.rsw"}, 0x103);
  WriteArchive(game, "data.grf", {"data\\unlisted.rsw"});
  EXPECT_EQ(FindGameFiles(Folder(), {true, false, false}), (Found{"data/main.rsw", "data/patch.rsw"}));
  EXPECT_EQ(DataIniArchives("[DATA]\n2=b.grf\n1=a.grf\n2=c.grf\n0=\nx=d.grf\n"), (Found{"a.grf", "b.grf", "c.grf"}));
}

TEST_F(GrfSearch, ADataIniLargerThanItsLimitIsReadUpToItByTheLauncherAndTheViewer) {
  std::string ini = "[Data]\r\n0=main.grf\r\n";
  while (ini.size() <= MaxDataIniSize) ini += "; padding to push the next line past the limit\r\n";
  ini += "1=late.grf\r\n";
  WriteBytes(game.filePath("DATA.INI"), ini);
  WriteArchive(game, "main.grf", {"data\\main.rsw"});
  WriteArchive(game, "late.grf", {"data\\late.rsw"});
  EXPECT_EQ(FindGameFiles(Folder(), {true, false, false}), (Found{"data/main.rsw"}));
  GameFiles viewer;
  EXPECT_TRUE(viewer.Read(Folder() + "data\\main.rsw"));
  EXPECT_FALSE(viewer.Read(Folder() + "data\\late.rsw"));
}

TEST_F(GrfSearch, ADamagedArchiveGivesOneMessageAndTheRestIsListed) {
  Touch(game.filePath("data/disk.rsw"));
  WriteArchive(game, "rdata.grf", {"data\\good.rsw"});
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&, const GrfImage&)> damage;
    std::string message;
    Found items;
  } cases[] = {
      {"truncated header", [](std::vector<uint8_t>& b, const GrfImage&) { b.resize(20); },
       "is too short for a GRF header", {"data/disk.rsw", "data/good.rsw"}},
      {"corrupt table",
       [](std::vector<uint8_t>& b, const GrfImage& g) {
         for (size_t i = g.tableStart + 10; i < b.size(); ++i) b[i] ^= 0x33;
       },
       "has a file table that does not decompress", {"data/disk.rsw", "data/good.rsw"}},
      {"table cut off",
       [](std::vector<uint8_t>& b, const GrfImage& g) { b.resize(g.tableStart); },
       "has its file table outside the file", {"data/disk.rsw", "data/good.rsw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GrfImage image = MakeGrf(0x200, {{"data\\lost.rsw", {'x'}}});
    std::vector<uint8_t> bytes = image.bytes;
    c.damage(bytes, image);
    WriteBytes(game.filePath("data.grf"), std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> errors;
    EXPECT_EQ(FindGameFiles(Folder(), All(), &errors), c.items);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "GRF archive \"" + Folder() + "data.grf\" " + c.message);
  }
}

TEST_F(GrfSearch, EntriesWhoseDataLiesOutsideTheArchiveAreLeftOut) {
  GrfWriterEntry outside{"data\\outside.rsw", {'x'}};
  outside.tableOffset = 0x7FFFFF00;
  const std::vector<uint8_t> bytes = MakeGrf(0x200, {{"data\\inside.rsw", {'x'}}, outside}).bytes;
  WriteBytes(game.filePath("data.grf"), std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> errors;
  EXPECT_EQ(FindGameFiles(Folder(), All(), &errors), (Found{"data/inside.rsw"}));
  EXPECT_EQ(errors, (Found{"GRF archive \"" + Folder() + "data.grf\" has 1 entry whose data lies outside the file"}));
}

TEST_F(GrfSearch, TheRealArchivesList) {
  const std::filesystem::path real = std::filesystem::path(MORVIC_REALDATA_DIR) / "grf";
  if (!std::filesystem::is_directory(real)) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  std::filesystem::create_symlink(real / "arugld_portals.grf", game.filePath("data.grf").toStdString());
  std::filesystem::create_symlink(real / "alpha_data.grf", game.filePath("rdata.grf").toStdString());
  std::vector<std::string> errors;
  const Found worlds = FindGameFiles(Folder(), {true, true, false}, &errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(worlds, (Found{"data/aru_gld.rsw", "data/aru_gld.gnd"}));
}

TEST_F(LauncherTest, TheWindowListsTheWorldsOfAGameFolderWithOnlyAnArchive) {
  WriteArchive(game, "data.grf", {"data\\prontera.rsw", "data\\geffen.rsw"});
  WriteBytes(game.filePath("rdata.grf"), "Master of Magic, then nothing");
  SaveGameFolder(GamePath());
  auto form = Start();
  EXPECT_EQ(Items(Child<FileList>(*form, "List1")), (QStringList{"data/geffen.rsw", "data/prontera.rsw"}));
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(log.messages[0].text.toStdString(),
            "GRF archive \"" + GamePath() + "rdata.grf\" is too short for a GRF header");
}

// While a large archive's table is read the window handles its events; a refresh
// started from one of them runs, and the one it interrupted ends without adding
// anything, telling anything or counting as listed. The archive's one entry whose
// data lies outside it is told once per refresh, after its table is read.
TEST_F(LauncherTest, ARefreshStartedWhileAnArchiveOpensStopsTheOldOne) {
  std::vector<GrfWriterEntry> entries;
  char name[64];
  for (int i = 0; i < 60000; ++i) {
    std::snprintf(name, sizeof name, "data\\model\\f%02d\\m%05d.rsm", i / 1000, i);
    entries.push_back({name, {'x'}});
  }
  entries.push_back({"data\\alberta.gnd", {'x'}});
  entries.push_back({"data\\lost.gnd", {'x'}});
  entries.back().tableOffset = 1u << 30;
  const std::vector<uint8_t> bytes = MakeGrf(0x200, entries).bytes;
  WriteBytes(game.filePath("data.grf"), std::string(bytes.begin(), bytes.end()));
  SaveGameFolder(GamePath());
  std::vector<int> listed;
  Form1Hooks hooks = log.Hooks();
  hooks.listed = [&listed](int items) { listed.push_back(items); };
  Form1 form(launcherFolder.path(), hooks);
  form.show();
  ASSERT_EQ(listed, std::vector<int>{0});
  ASSERT_EQ(log.messages.size(), 1u);
  const QString damage = log.messages[0].text;
  EXPECT_TRUE(damage.endsWith("has 1 entry whose data lies outside the file")) << damage.toStdString();

  // Ticking the model box reads the archive again; its first event pass ticks the ground box.
  size_t toldWhenTicked = 0;
  QTimer::singleShot(0, &form, [&] {
    toldWhenTicked = log.messages.size();
    ClickBox(Child<QCheckBox>(form, "Check2"));
  });
  ClickBox(Child<QCheckBox>(form, "Check3"));
  EXPECT_EQ(toldWhenTicked, 1u) << "the click came after the table was read";
  EXPECT_EQ(listed, (std::vector<int>{0, 60001}));
  auto* list = Child<FileList>(form, "List1");
  ASSERT_EQ(list->count(), 60001);
  EXPECT_EQ(list->Text(0), "data/alberta.gnd");
  EXPECT_EQ(list->Text(60000), "data/model/f59/m59999.rsm");
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_EQ(log.messages[1].text, damage);
}
