// A world as extracted onto a Linux disk: its ground, its models and their
// textures named in the game's files with another case and in CP949, found on
// disk in each form extraction tools leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/map/World.h"
#include "gamedata/GameFiles.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/WorldScene.h"

namespace {

WindowHandle SomeWindow() { return reinterpret_cast<WindowHandle>(static_cast<uintptr_t>(1)); }

// "뷁필드" in CP949; its first byte, 0x94, reads differently in CP1252 and Latin-1.
const std::string KoreanCp949 = "\x94\xEE\xC7\xCA\xB5\xE5";

struct NameForm {
  const char* label;
  std::string inFile;  // the folder as the game's files name it
  std::string onDisk;  // the same folder as extraction left it
  bool otherCase;      // the file names given in upper case, on disk in lower case
};

const std::vector<NameForm> Forms = {
    {"exact", "prontera", "prontera", false},
    {"other case", "PRONTERA", "Prontera", true},
    {"raw CP949 bytes", KoreanCp949, KoreanCp949, true},
    {"UTF-8 Korean", KoreanCp949, "뷁필드", true},
    {"CP1252 mojibake", KoreanCp949, "”îÇÊµå", true},
    {"Latin-1 mojibake", KoreanCp949, "\u0094îÇÊµå", true},
    {"GBK mojibake", KoreanCp949, "旑鞘靛", true},
};

void PrintTo(const NameForm& form, std::ostream* out) { *out << form.label; }

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

class GamePathWorldTest : public ::testing::TestWithParam<NameForm> {
 protected:
  void SetUp() override {
    ResetFake();
  }

  // The name a game file uses for <folder>\<base>, and where extraction put it.
  std::string InFile(const std::string& base) const {
    return GetParam().inFile + "\\" + (GetParam().otherCase ? Upper(base) : base);
  }
  std::string OnDisk(const std::string& base) const { return GetParam().onDisk + "/" + base; }

  // Records whether each texture a reader asks for can be read.
  TextureMaker FindingMaker() {
    TextureMaker maker = NoGlTextureMaker();
    maker.create = [this](const std::string& gameFolder, const std::string& name, uint32_t, bool*) {
      textures.emplace_back(name, ReadGameFile(ComposeGamePath(gameFolder, "data\\texture", name)).has_value());
      return true;
    };
    return maker;
  }

  TempDir game, work;
  std::vector<std::pair<std::string, bool>> textures;
};

TEST_P(GamePathWorldTest, GroundModelsAndTexturesAreFound) {
  const std::vector<uint8_t> picture = MakeBmp24(1, 1, {255, 0, 0});
  game.Write("data/texture/" + OnDisk("grass.bmp"), picture);
  game.Write("data/texture/" + OnDisk("roof.bmp"), picture);
  game.Write("data/" + OnDisk("town.gnd"), WriteGnd(FlatGnd(2, 2, {InFile("grass.bmp")})));
  RsmFile model;
  model.textures = {InFile("roof.bmp")};
  model.nodes.resize(1);
  AddTriangle(model.nodes[0], {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  game.Write("data/model/" + OnDisk("house.rsm"), MakeRsm(model));
  game.Write("data/model/" + OnDisk("tree.rsm"), MakeRsm(model));

  RswFile world;
  world.groundName = InFile("town.gnd");
  for (const char* base : {"house.rsm", "tree.rsm", "house.rsm"}) {
    RswObject object;
    object.modelName = InFile(base);
    world.objects.push_back(object);
  }
  game.Write("data/town.rsw", MakeRsw(world));

  World loaded;
  {
    ScopedCurrentDirectory current(work.Path());
    LoadWorldScene(loaded, game.Path(), game.Path() + "\\data\\town.rsw", SomeWindow(), FindingMaker());
  }
  EXPECT_EQ(loaded.ground.width, 2);
  EXPECT_EQ(loaded.loadedFlags, (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(work.Read("sortie.txt"), "1 1 " + InFile("house.rsm") + "\n1 2 " + InFile("tree.rsm") + "\n");
  // The ground's, then the models' one file: both name it, so they share one texture.
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(loaded.models[0].glTextures, loaded.models[1].glTextures);
  for (const auto& [name, found] : textures) EXPECT_TRUE(found) << name;
}

INSTANTIATE_TEST_SUITE_P(Forms, GamePathWorldTest, ::testing::ValuesIn(Forms),
                         [](const ::testing::TestParamInfo<NameForm>& testCase) {
                           std::string name;
                           for (const char* c = testCase.param.label; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST(GamePathTitleTest, ModelTitlesShowKoreanNamesAsText) {
  ResetFake();
  TempDir game, work;
  RswFile world;
  RswObject object;
  object.modelName = KoreanCp949 + "\\house.rsm";
  world.objects = {object};
  game.Write("data/town.rsw", MakeRsw(world));
  {
    ScopedCurrentDirectory current(work.Path());
    World loaded;
    LoadWorldScene(loaded, game.Path(), game.Path() + "\\data\\town.rsw", SomeWindow(), NoGlTextureMaker());
  }
  const std::vector<std::string>& titles = Fake().titles;
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Morvic : Loading Models (1\\1) : 뷁필드\\house.rsm"),
            titles.end());
  // The log keeps the bytes of the world file.
  EXPECT_EQ(work.Read("sortie.txt"), "0 1 " + KoreanCp949 + "\\house.rsm\n");
}

}  // namespace
