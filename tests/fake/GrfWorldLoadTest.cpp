// A world, its ground, its models and their textures read from a game folder
// that holds nothing but an archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/GrfWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/HouseField.h"
#include "tests/support/TempDir.h"
#include "viewer/map/World.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/ViewerState.h"

namespace {

// Packs a whole small world into one data.grf and loads it through World::Load with nothing else
// in the game folder. The world names its ground and model, and these name their textures, so each
// step has to find its next file in the archive. The fake platform and the viewer state are reset
// first, so no test starts from what another left.
class GrfWorldLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
  }
  TempDir game;
};

}  // namespace

TEST_F(GrfWorldLoadTest, AWorldLoadsWholeFromAnArchive) {
  const std::string village = "\xB8\xB6\xC0\xBB";  // "마을" in CP949
  RswFile world;
  world.groundName = "field.gnd";
  RswObject object;
  // Upper case here, lower case in the archive: the lookup has to ignore case.
  object.modelName = village + "\\HOUSE.rsm";
  world.objects = {object};
  std::vector<uint8_t> bmp = MakeBmp24(2, 2, std::vector<uint8_t>(12, 200));
  game.Write("data.grf", MakeGrf(0x200, {{"data\\field.rsw", MakeRsw(world)},
                                         {"data\\field.gnd", WriteGnd(FlatGnd(4, 4, {"grass.bmp"}))},
                                         {"data\\model\\" + village + "\\house.rsm", HouseModel({"wall.bmp"})},
                                         {"data\\texture\\grass.bmp", bmp},
                                         {"data\\texture\\wall.bmp", bmp}})
                             .bytes);

  std::vector<std::string> found;
  TextureMaker maker = NoGlTextureMaker();
  maker.create = [&found](const std::string& gameFolder, const std::string& name, uint32_t, bool*) {
    // Keeps the names that can be read, so the list at the end proves both the request and the
    // lookup.
    if (ReadGameFile(ComposeGamePath(gameFolder, "data\\texture", name))) found.push_back(name);
    return true;
  };
  TempDir work;
  ScopedCurrentDirectory current(work.Path());
  World loaded;
  loaded.Load(game.Path(), game.Path() + "\\data\\field.rsw", nullptr, maker);
  EXPECT_EQ(loaded.ground.width, 4);
  // Stops here when no model was loaded, before the first flag is read.
  ASSERT_EQ(loaded.modelCount, 1);
  EXPECT_EQ(loaded.loadedFlags[0], 1);
  EXPECT_EQ(found, (std::vector<std::string>{"grass.bmp", "wall.bmp"}));
}
