// The file-opening function over game folders that hold archives: disk first,
// then the archives in DATA.INI's order (else data.grf, then rdata.grf), with
// the same bytes either way, for every reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/GrfWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/map/World.h"
#include "gamedata/GameFiles.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "gamedata/grf/GameArchives.h"

namespace {

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

std::string Read(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = ReadGameFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

class GrfGameFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
  }

  void WriteArchive(const std::string& name, const std::vector<GrfWriterEntry>& entries, uint32_t version = 0x200) {
    game.Write(name, MakeGrf(version, entries).bytes);
  }
  std::string In(const std::string& rest) const { return game.Path() + "\\" + rest; }

  TempDir game;
};

}  // namespace

TEST_F(GrfGameFilesTest, AFileMissingOnDiskComesFromTheArchive) {
  WriteArchive("data.grf", {{"data\\prontera.rsw", Text("world")}, {"data\\texture\\a.bmp", Text("texture")}});
  EXPECT_EQ(Read(In("data\\prontera.rsw")), "world");
  EXPECT_EQ(Read(In("DATA/Prontera.RSW")), "world");
  EXPECT_EQ(Read(game.Path() + "/data/texture/A.BMP"), "texture");
  EXPECT_EQ(Read(In("data\\missing.rsw")), "<none>");
  EXPECT_EQ(Read(In("prontera.rsw")), "<none>") << "only names below the data folder";
}

TEST_F(GrfGameFilesTest, DiskWinsOverTheArchive) {
  WriteArchive("data.grf", {{"data\\prontera.rsw", Text("archived")}, {"data\\other.rsw", Text("other")}});
  game.Write("data/Prontera.rsw", "extracted");
  EXPECT_EQ(Read(In("data\\prontera.rsw")), "extracted");
  EXPECT_EQ(Read(In("data\\other.rsw")), "other");
}

TEST_F(GrfGameFilesTest, ArchivesAreSearchedInTheirOrder) {
  struct Case {
    const char* what;
    std::string dataIni;  // empty: none
    std::vector<std::string> archives;
    std::string expected;  // which archive's copy is read
  } cases[] = {
      {"data.grf before rdata.grf", "", {"data.grf", "rdata.grf"}, "data.grf"},
      {"rdata.grf alone", "", {"rdata.grf"}, "rdata.grf"},
      {"other names need DATA.INI", "", {"a.grf"}, "<none>"},
      {"DATA.INI by number", "[Data]\r\n1=a.grf\r\n0=b.grf\r\n", {"a.grf", "b.grf"}, "b.grf"},
      {"DATA.INI in file order for equal numbers", "[Data]\n2=a.grf\n2=b.grf\n", {"a.grf", "b.grf"}, "a.grf"},
      {"DATA.INI wins over the defaults", "[Data]\n0=b.grf\n1=data.grf\n", {"data.grf", "b.grf"}, "b.grf"},
      {"a listed archive that is missing is passed over", "[Data]\n0=gone.grf\n1=data.grf\n", {"data.grf"},
       "data.grf"},
      {"keys outside [Data] are not archives", "[Other]\n0=b.grf\n", {"b.grf", "data.grf"}, "data.grf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    if (!c.dataIni.empty()) folder.Write("DATA.INI", c.dataIni);
    for (const std::string& archive : c.archives)
      folder.Write(archive, MakeGrf(0x200, {{"data\\x.rsw", Text(archive)}}).bytes);
    EXPECT_EQ(Read(folder.Path() + "\\data\\x.rsw"), c.expected);
  }
}

TEST_F(GrfGameFilesTest, ALaterArchiveFillsWhatAnEarlierLacks) {
  WriteArchive("data.grf", {{"data\\a.rsw", Text("a from data")}});
  WriteArchive("rdata.grf", {{"data\\a.rsw", Text("a from rdata")}, {"data\\b.rsw", Text("b from rdata")}}, 0x103);
  EXPECT_EQ(Read(In("data\\a.rsw")), "a from data");
  EXPECT_EQ(Read(In("data\\b.rsw")), "b from rdata");
}

TEST_F(GrfGameFilesTest, TheGameFolderIsFoundAsOnDisk) {
  // Archive and DATA.INI names in another case; the game folder typed in another case;
  // a relative path from the current directory; a game folder below another "data" folder.
  game.Write("Ro/Data.Ini", "[DATA]\n0=Main.GRF\n");
  game.Write("Ro/main.grf", MakeGrf(0x200, {{"data\\x.rsw", Text("main")}}).bytes);
  game.Write("data/ro/data.grf", MakeGrf(0x200, {{"data\\y.rsw", Text("nested")}}).bytes);
  EXPECT_EQ(Read(In("RO\\data\\x.rsw")), "main");
  EXPECT_EQ(Read(In("data\\ro\\data\\y.rsw")), "nested");
  ScopedCurrentDirectory current(game.Path() + "/Ro");
  EXPECT_EQ(Read("data\\x.rsw"), "main");
}

TEST_F(GrfGameFilesTest, AWorldLoadsWholeFromAnArchive) {
  const std::string village = "\xB8\xB6\xC0\xBB";  // "마을" in CP949
  RsmFile house;
  house.textures = {"wall.bmp"};
  RsmFileNode node;
  node.name = "house";
  node.textureIndices = {0};
  AddBox(node, {-10, 0, -10}, {10, 30, 10});
  house.nodes = {node};
  RswFile world;
  world.groundName = "field.gnd";
  RswObject object;
  object.modelName = village + "\\HOUSE.rsm";
  world.objects = {object};
  std::vector<uint8_t> bmp = MakeBmp24(2, 2, std::vector<uint8_t>(12, 200));
  WriteArchive("data.grf", {{"data\\field.rsw", MakeRsw(world)},
                            {"data\\field.gnd", WriteGnd(FlatGnd(4, 4, {"grass.bmp"}))},
                            {"data\\model\\" + village + "\\house.rsm", MakeRsm(house)},
                            {"data\\texture\\grass.bmp", bmp},
                            {"data\\texture\\wall.bmp", bmp}});

  std::vector<std::string> found;
  TextureMaker maker = NoGlTextureMaker();
  maker.create = [&found](const std::string& gameFolder, const std::string& name, uint32_t, bool*) {
    if (ReadGameFile(ComposeGamePath(gameFolder, "data\\texture", name))) found.push_back(name);
    return true;
  };
  TempDir work;
  ScopedCurrentDirectory current(work.Path());
  World loaded;
  loaded.Load(game.Path(), game.Path() + "\\data\\field.rsw", nullptr, maker);
  EXPECT_EQ(loaded.ground.width, 4);
  ASSERT_EQ(loaded.modelCount, 1);
  EXPECT_EQ(loaded.loadedFlags[0], 1);
  EXPECT_EQ(found, (std::vector<std::string>{"grass.bmp", "wall.bmp"}));
}

TEST(DataIniTest, ArchiveNames) {
  EXPECT_EQ(DataIniArchives("[Data]\r\n0=rdata.grf\r\n1=data.grf\r\n"),
            (std::vector<std::string>{"rdata.grf", "data.grf"}));
  EXPECT_EQ(DataIniArchives("; comment\n[data]\n 10 = b.grf \n9=a.grf\nx=c.grf\n=d.grf\n3=\n[Other]\n0=e.grf\n"),
            (std::vector<std::string>{"a.grf", "b.grf"}));
  EXPECT_TRUE(DataIniArchives("").empty());
  EXPECT_TRUE(DataIniArchives("0=a.grf\n").empty()) << "outside any section";
}

TEST(DataIniTest, SplitsAtEachDataFolder) {
  using Splits = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(SplitAtDataFolder("C:\\RO\\data\\texture\\x.bmp"), (Splits{{"C:\\RO", "data\\texture\\x.bmp"}}));
  EXPECT_EQ(SplitAtDataFolder("/g/DATA//x.rsw"), (Splits{{"/g", "DATA//x.rsw"}}));
  EXPECT_EQ(SplitAtDataFolder("/a/data/b/data/x"), (Splits{{"/a", "data/b/data/x"}, {"/a/data/b", "data/x"}}));
  EXPECT_EQ(SplitAtDataFolder("data\\x.rsw"), (Splits{{"", "data\\x.rsw"}}));
  EXPECT_EQ(SplitAtDataFolder("\\data\\x.rsw"), (Splits{{"\\", "data\\x.rsw"}}));
  EXPECT_TRUE(SplitAtDataFolder("/g/data").empty());
  EXPECT_TRUE(SplitAtDataFolder("/g/database/x").empty());
}
