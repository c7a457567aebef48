// The game's own files name their textures in CP949 and in any case; on this
// disk the Korean folders are stored as their bytes read as Latin-1. Every
// texture the real grounds and models name must be found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "viewer/map/Ground.h"
#include "viewer/model/RsmModel.h"
#include "gamedata/GameFiles.h"

namespace {

namespace fs = std::filesystem;

// Resolves each texture a reader asks for the way texture creation composes it.
struct ResolvingMaker {
  std::vector<std::string> missing;
  int asked = 0;
  GameFiles files;

  TextureMaker Maker() {
    TextureMaker maker = NoGlTextureMaker();
    maker.create = [this](const std::string& gameFolder, const std::string& name, uint32_t, bool*) {
      ++asked;
      if (files.Resolve(ComposeGamePath(gameFolder, "data\\texture", name)).empty()) missing.push_back(name);
      return true;
    };
    return maker;
  }
};

class GamePathRealDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(fs::path(MORVIC_REALDATA_DIR) / "data"))
      GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  }
  const std::string gameFolder = MORVIC_REALDATA_DIR;
};

TEST_F(GamePathRealDataTest, EveryTextureOfTheRealGroundsIsFound) {
  // This copy of the game's files lacks a few textures in every form; all others must be found.
  const std::string villages = "\xB1\xE2\xC5\xB8\xB8\xB6\xC0\xBB\\";  // "기타마을\"
  struct Case {
    const char* ground;
    int textures;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"alberta.gnd", 16, {"BLACK.BMP", villages + "al-05.bmp", villages + "al-a02.bmp", villages + "albdo-02.bmp"}},
      {"geffen.gnd", 10, {"BACKSIDE.BMP"}},
  };
  for (const Case& c : cases) {
    ResolvingMaker resolver;
    Ground ground;
    ground.Load(gameFolder, ComposeGamePath(gameFolder, "data", c.ground), resolver.Maker());
    EXPECT_EQ(resolver.asked, c.textures) << c.ground;
    EXPECT_EQ(resolver.missing, c.absent) << c.ground;
  }
}

TEST_F(GamePathRealDataTest, EveryTextureOfTheRealModelsIsFound) {
  ResolvingMaker resolver;
  int models = 0;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(fs::path(gameFolder) / "data" / "model")) {
    if (!entry.is_regular_file()) continue;
    RsmModel model;
    ASSERT_TRUE(model.Load(gameFolder, entry.path().string(), resolver.Maker())) << entry.path();
    ++models;
  }
  EXPECT_GT(models, 0);
  EXPECT_GT(resolver.asked, models);
  // Three models name a texture under "prontera", which this copy only has under "prontera_re".
  EXPECT_EQ(resolver.missing, std::vector<std::string>(3, "prontera\\prt_h_09.bmp"));
}

}  // namespace
