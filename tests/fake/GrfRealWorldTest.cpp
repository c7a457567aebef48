// The real archives as the viewer reads them: a game folder that holds nothing
// but an archive loads its world from it, and the texture loader finds its
// pictures there by any of the names the game's files give them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "gamedata/GameFiles.h"
#include "gamedata/grf/GrfArchive.h"
#include "tests/support/TempDir.h"
#include "viewer/map/World.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/ViewerState.h"
#include "viewer/texture/BitmapImage.h"

namespace {

namespace fs = std::filesystem;

std::string RealArchive(const std::string& name) { return std::string(MORVIC_REALDATA_DIR) + "/grf/" + name; }

class GrfRealWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(fs::path(MORVIC_REALDATA_DIR) / "grf"))
      GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
    ResetFake();
    ResetViewerState();
  }
};

}  // namespace

TEST_F(GrfRealWorldTest, AGameFolderHoldingOnlyTheArchiveLoadsItsWorld) {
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

TEST_F(GrfRealWorldTest, Version300TexturesAreFoundByTheTextureLoaderFromAnArchiveOnlyGameFolder) {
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
    std::optional<DecodedPicture> image = LoadBitmapImage((game.Path() + "\\" + c.name).c_str(), nullptr, &files);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image->width, c.width) << c.name;
    EXPECT_EQ(image->height, c.height) << c.name;
  }
}
