// The real archives: a 0x200 one holding a small world with its ground and
// textures, and a 0x103 one with encrypted names and headers. Every entry lists
// with a readable name and extracts to the size its table gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "viewer/map/World.h"
#include "gamedata/GameFiles.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "gamedata/grf/GrfArchive.h"
#include "viewer/texture/BitmapImage.h"

namespace {

namespace fs = std::filesystem;

std::string RealArchive(const std::string& name) { return std::string(MORVIC_REALDATA_DIR) + "/grf/" + name; }

bool Readable(const std::string& name) {
  if (name.rfind("data\\", 0) != 0) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

class GrfRealDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(fs::path(MORVIC_REALDATA_DIR) / "grf"))
      GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
    ResetFake();
  }

  // Opens a real archive and extracts every entry; returns the names.
  std::vector<std::string> ExtractAll(const std::string& name, uint32_t version) {
    std::string error;
    std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(RealArchive(name), error);
    EXPECT_TRUE(archive) << error;
    if (!archive) return {};
    EXPECT_EQ(archive->Version(), version);
    EXPECT_EQ(archive->Warning(), "");
    std::vector<std::string> names;
    for (const GrfEntry& entry : archive->Entries()) {
      EXPECT_TRUE(Readable(entry.name)) << entry.name;
      std::optional<std::vector<uint8_t>> bytes = archive->Read(entry, error);
      EXPECT_TRUE(bytes) << entry.name << ": " << error;
      if (bytes) {
        EXPECT_EQ(bytes->size(), entry.realSize) << entry.name;
      }
      EXPECT_EQ(archive->Find(entry.name), &entry);
      names.push_back(entry.name);
    }
    return names;
  }
};

}  // namespace

TEST_F(GrfRealDataTest, Version200ListsAndExtractsAWorld) {
  std::vector<std::string> names = ExtractAll("arugld_portals.grf", 0x200);
  EXPECT_EQ(names.size(), 14u);
  for (const char* expected : {"data\\aru_gld.rsw", "data\\aru_gld.gnd", "data\\texture\\main.bmp"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST_F(GrfRealDataTest, Version103ListsReadableNamesAndExtractsEncryptedEntries) {
  std::vector<std::string> names = ExtractAll("alpha_data.grf", 0x103);
  EXPECT_EQ(names.size(), 40u);
  EXPECT_NE(std::find(names.begin(), names.end(), "data\\prt_vilg00.gat"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "data\\resnametable.txt"), names.end());

  // Altitude files have their first 20 blocks encrypted: decrypted, they start with their signature.
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(RealArchive("alpha_data.grf"), error);
  ASSERT_TRUE(archive) << error;
  std::optional<std::vector<uint8_t>> gat = archive->Read(*archive->Find("DATA/PRT_VILG00.GAT"), error);
  ASSERT_TRUE(gat) << error;
  EXPECT_EQ(std::string(gat->begin(), gat->begin() + 4), "GRAT");
}

TEST_F(GrfRealDataTest, AGameFolderHoldingOnlyTheArchiveLoadsItsWorld) {
  TempDir game, work;
  fs::create_symlink(RealArchive("arugld_portals.grf"), game / "data.grf");
  std::set<std::string> asked, found;
  TextureMaker maker = NoGlTextureMaker();
  maker.create = [&](const std::string& gameFolder, const std::string& name, uint32_t, bool*) {
    asked.insert(name);
    if (ReadGameFile(ComposeGamePath(gameFolder, "data\\texture", name))) found.insert(name);
    return true;
  };
  ScopedCurrentDirectory current(work.Path());
  World world;
  world.Load(game.Path(), game.Path() + "\\data\\aru_gld.rsw", nullptr, maker);
  EXPECT_GT(world.ground.width, 0);
  EXPECT_GT(world.ground.height, 0);
  // The ground names more textures than the archive holds; each one it holds is read from it.
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(RealArchive("arugld_portals.grf"), error);
  ASSERT_TRUE(archive) << error;
  std::set<std::string> archived;
  for (const GrfEntry& entry : archive->Entries())
    if (entry.name.rfind("data\\texture\\", 0) == 0) archived.insert(entry.name.substr(13));
  std::set<std::string> expected;
  for (const std::string& name : asked)
    if (archived.count(name)) expected.insert(name);
  EXPECT_GE(expected.size(), 8u);
  EXPECT_EQ(found, expected);
}

TEST_F(GrfRealDataTest, Version300TexturesAreFoundByTheTextureLoaderFromAnArchiveOnlyGameFolder) {
  TempDir game;
  fs::create_symlink(RealArchive("test300.grf"), game / "data.grf");
  GameFiles files;
  struct Case {
    std::string name;
    int width, height;
  } cases[] = {
      {"data\\0_Tex1.bmp", 256, 256},
      {"DATA/0_TEX1.BMP", 256, 256},
      {"data\\t2_\xB9\xE8\xB0\xE6" "1-1.bmp", 320, 320},  // the name's CP949 bytes, as game files hold it
      {"data\\t2_배경1-1.bmp", 320, 320},
  };
  for (const Case& c : cases) {
    std::optional<BitmapImage> image = LoadBitmapImage((game.Path() + "\\" + c.name).c_str(), nullptr, &files);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image->width, c.width) << c.name;
    EXPECT_EQ(image->height, c.height) << c.name;
  }
}
