// The demo game folder through the viewer's own readers: three worlds on their
// grounds, the models and every texture they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoDataFolder.h"
#include "tests/support/TempDir.h"
#include "gamedata/formats/LightmapSlice.h"
#include "viewer/map/Ground.h"
#include "viewer/map/World.h"
#include "viewer/model/RsmModel.h"
#include "gamedata/GameFiles.h"
#include "gamedata/formats/JpegDecode.h"
#include "gamedata/formats/Rsm2Data.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/WorldScene.h"
#include "viewer/texture/BitmapImage.h"
#include "viewer/texture/TgaImage.h"

namespace {

namespace fs = std::filesystem;

// A maker that makes no textures but remembers every file name asked for.
TextureMaker Recording(std::vector<std::string>& names) {
  TextureMaker maker = NoGlTextureMaker();
  auto create = maker.create;
  maker.create = [&names, create](const std::string& folder, const std::string& file, uint32_t texture,
                                  bool* alphaBlend) {
    names.push_back(file);
    return create(folder, file, texture, alphaBlend);
  };
  return maker;
}

class DemoDataContent : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    ASSERT_TRUE(RunDemoDataTool(game.Path()));
  }

  std::string Folder() const { return game.Path() + "/"; }
  std::string DataPath(const std::string& name) const { return Folder() + "data\\" + name; }
  std::string TexturePath(const std::string& name) const { return Folder() + "data\\texture\\" + name; }

  // Bits per pixel of a BMP file (the field at offset 28 of its headers).
  int BmpBits(const std::string& name) const {
    auto bytes = ReadGameFile(TexturePath(name));
    return bytes && bytes->size() > 30 ? (*bytes)[28] | ((*bytes)[29] << 8) : 0;
  }

  // Every texture named decodes with the viewer's own decoders.
  void ExpectTexturesDecode(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
      auto bytes = ReadGameFile(TexturePath(name));
      ASSERT_TRUE(bytes) << name << " is missing";
      std::string ending = name.substr(name.size() - 3);
      if (ending == "bmp") {
        EXPECT_TRUE(DecodeBitmapImage(bytes->data(), bytes->size())) << name;
      } else {
        ASSERT_EQ(ending, "tga") << name;
        TgaImage image;
        std::string refusal;
        EXPECT_TRUE(DecodeTga(bytes->data(), bytes->size(), image, refusal)) << name << ": " << refusal;
      }
    }
  }

  TempDir game, work;
};

struct WorldCase {
  const char* world;
  const char* ground;
  int width, height;
  int instances;
  std::vector<std::string> log;  // sortie.txt, line by line
};

TEST_F(DemoDataContent, EachWorldLoadsItsGroundAndModelsAndLogsTheMissingLantern) {
  const WorldCase cases[] = {
      {"meadow.rsw", "meadow.gnd", 64, 64, 132,
       {"1 1 village\\house.rsm", "1 2 village\\House.rsm", "1 3 village\\windmill.rsm",
        "1 4 village\\props\\barrel.rsm", "1 5 village\\props\\fence.rsm", "0 6 village\\props\\lantern.rsm",
        "1 7 nature\\tree\\oak.rsm", "1 8 nature\\bush.rsm", "1 9 nature\\tree\\pine.rsm",
        "1 10 nature\\rocks\\boulder.rsm"}},
      {"ruins.rsw", "ruins.gnd", 72, 72, 113,
       {"1 1 ruins\\pillar.rsm", "1 2 ruins\\arch.rsm", "1 3 ruins\\crystal.rsm", "1 4 village\\props\\barrel.rsm",
        "0 5 village\\props\\lantern.rsm", "1 6 nature\\bush.rsm", "1 7 nature\\tree\\oak.rsm",
        "1 8 nature\\tree\\pine.rsm", "1 9 nature\\rocks\\boulder.rsm"}},
  };
  int total = 0;
  std::set<std::string> distinct;
  for (const WorldCase& c : cases) {
    SCOPED_TRACE(c.world);
    std::vector<std::string> textures;
    World world;
    {
      ScopedCurrentDirectory current(work.Path());
      LoadWorldScene(world, Folder(), DataPath(c.world), nullptr, Recording(textures));
    }
    EXPECT_EQ(world.ground.width, c.width);
    EXPECT_EQ(world.ground.height, c.height);
    EXPECT_EQ(world.instanceCount, c.instances);
    std::vector<std::string> log;
    std::istringstream lines(work.Read("sortie.txt"));
    for (std::string line; std::getline(lines, line);) log.push_back(line);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(std::count(world.loadedFlags.begin(), world.loadedFlags.end(), 0), 1);
    total += world.instanceCount;
    for (const std::string& name : world.modelNames) distinct.insert(name);
    ExpectTexturesDecode(textures);
  }
  EXPECT_GT(total, 100);
  EXPECT_EQ(distinct.size(), 13u);  // twelve that load, and the lantern that doesn't
}

// The highlands show the newer versions: a 2.6 world on a 1.9 ground whose
// water lies in four zones, placing second-generation models beside classic ones.
TEST_F(DemoDataContent, TheHighlandsAreANewerWorldWithSecondGenerationModels) {
  std::vector<std::string> textures;
  World world;
  {
    ScopedCurrentDirectory current(work.Path());
    LoadWorldScene(world, Folder(), DataPath("highlands.rsw"), nullptr, Recording(textures));
  }
  EXPECT_EQ(world.version, (FileVersion{2, 6}));
  EXPECT_TRUE(world.layout.objectsEndExactly);
  EXPECT_EQ(world.lights.size(), 1u);
  EXPECT_EQ(world.sounds.size(), 1u);
  EXPECT_EQ(world.ground.version, (FileVersion{1, 9}));
  EXPECT_EQ(world.ground.waterColumns, 2);
  EXPECT_EQ(world.ground.waterRows, 2);
  ASSERT_EQ(world.ground.waterZones.size(), 4u);
  EXPECT_EQ(world.ground.waterZones[0].level, 6.0f);
  EXPECT_GT(world.instanceCount, 30);

  std::vector<std::string> log;
  std::istringstream lines(work.Read("sortie.txt"));
  for (std::string line; std::getline(lines, line);) log.push_back(line);
  EXPECT_EQ(log, (std::vector<std::string>{"1 1 highlands\\windpump.rsm2", "1 2 highlands\\banner.rsm2",
                                           "1 3 nature\\tree\\pine.rsm"}));
  ASSERT_EQ(world.models.size(), 3u);
  for (int k = 0; k < 2; ++k) EXPECT_TRUE(world.models[k].IsSecondGeneration()) << world.modelNames[k];
  ExpectTexturesDecode(textures);

  // The pump's rotor turns by rotation keys; the banner's cloth moves by a texture animation.
  Rsm2Data pump, banner;
  auto pumpBytes = ReadGameFile(Folder() + "data\\model\\highlands\\windpump.rsm2");
  auto bannerBytes = ReadGameFile(Folder() + "data\\model\\highlands\\banner.rsm2");
  ASSERT_TRUE(pumpBytes && bannerBytes);
  ASSERT_TRUE(ParseRsm2(pumpBytes->data(), pumpBytes->size(), pump).Readable());
  ASSERT_TRUE(ParseRsm2(bannerBytes->data(), bannerBytes->size(), banner).Readable());
  EXPECT_EQ(pump.version, (FileVersion{2, 2}));
  EXPECT_EQ(banner.version, (FileVersion{2, 3}));
  ASSERT_EQ(pump.nodes.size(), 2u);
  EXPECT_EQ(pump.nodes[1].rotKeys.size(), 5u);
  ASSERT_EQ(banner.nodes.size(), 2u);
  ASSERT_EQ(banner.nodes[1].textureAnimations.size(), 1u);
  EXPECT_EQ(banner.nodes[1].textureAnimations[0].channels.size(), 1u);
}

// The water of each world, its pictures read through the game's CP949 name and
// decoded: the meadow's pond is a basin under the world's water block, the
// highlands' lake lies in the ground's zones, the ruins have none.
TEST_F(DemoDataContent, TheMeadowsPondAndTheHighlandsLakeLieUnderWaterWithPicturesFoundByTheirKoreanName) {
  struct WaterCase {
    const char* world;
    bool someWater;
  };
  for (const WaterCase& c : {WaterCase{"meadow.rsw", true}, WaterCase{"ruins.rsw", false},
                             WaterCase{"highlands.rsw", true}}) {
    SCOPED_TRACE(c.world);
    std::vector<std::string> textures, pictures;
    int decoded = 0;
    TextureMaker maker = Recording(textures);
    maker.createJpeg = [&](const std::string& folder, const std::string& name, uint32_t) {
      pictures.push_back(name);
      auto bytes = ReadGameFile(ComposeGamePath(folder, "data\\texture", name));
      std::optional<DecodedPicture> image = bytes ? DecodeJpegImage(bytes->data(), bytes->size()) : std::nullopt;
      decoded += image && image->width == 128 && image->height == 128;
      return image.has_value();
    };
    World world;
    {
      ScopedCurrentDirectory current(work.Path());
      LoadWorldScene(world, Folder(), DataPath(c.world), nullptr, maker);
    }
    if (!c.someWater) {
      EXPECT_EQ(world.ground.waterSurface.CellCount(), 0);
      EXPECT_TRUE(pictures.empty());
      continue;
    }
    EXPECT_GT(world.ground.waterSurface.CellCount(), 20);
    ASSERT_EQ(pictures.size(), 32u);
    EXPECT_EQ(pictures[0], "\xBF\xF6\xC5\xCD\\water000.jpg");
    EXPECT_EQ(decoded, 32);
  }
  World meadow;
  {
    ScopedCurrentDirectory current(work.Path());
    LoadWorldScene(meadow, Folder(), DataPath("meadow.rsw"), nullptr, NoGlTextureMaker());
  }
  EXPECT_TRUE(meadow.hasWater);
  EXPECT_EQ(meadow.water.level, 4.0f);
  EXPECT_FALSE(meadow.ground.hasWater);
  // The basin sinks well below the level.
  float deepest = 0;
  for (const GroundCell& cell : meadow.ground.cells)
    for (float h : cell.heights) deepest = std::max(deepest, h);
  EXPECT_GT(deepest, meadow.water.level + 10);
}

// Walls stand wherever neighbouring cells don't meet: the far edge of one
// cell's side differs from the near edge of the next.
int CountWalls(const Ground& ground) {
  int walls = 0;
  for (const GroundCell& cell : ground.cells) walls += (cell.frontSurface >= 0) + (cell.rightSurface >= 0);
  return walls;
}

TEST_F(DemoDataContent, GroundsAreBigVariedWalledAndUseEveryKindOfTexture) {
  for (const char* name : {"meadow.gnd", "ruins.gnd", "highlands.gnd"}) {
    SCOPED_TRACE(name);
    std::vector<std::string> textures;
    Ground ground;
    ground.Load(Folder(), DataPath(name), Recording(textures));
    ASSERT_GE(ground.width, 64);
    ASSERT_GE(ground.height, 64);
    ASSERT_EQ(ground.cells.size(), static_cast<size_t>(ground.width) * ground.height);
    float highest = 0, lowest = 0;
    for (const GroundCell& cell : ground.cells) {
      ASSERT_NE(ground.SurfaceAt(cell.topSurface), nullptr);  // every cell shows its top
      for (int32_t wall : {cell.frontSurface, cell.rightSurface}) {
        if (wall >= 0) {
          ASSERT_NE(ground.SurfaceAt(wall), nullptr);
        }
      }
      for (float h : cell.heights) highest = std::min(highest, h), lowest = std::max(lowest, h);
    }
    for (const GroundSurface& surface : ground.surfaces) ASSERT_LT(surface.textureIndex, ground.textureCount);
    EXPECT_GT(lowest - highest, 60.0f);
    EXPECT_GT(CountWalls(ground), 50);

    ASSERT_EQ(static_cast<int>(textures.size()), ground.textureCount);
    std::set<int> bmpBits;
    int tga = 0;
    for (const std::string& texture : textures) {
      if (texture.substr(texture.size() - 3) == "tga") ++tga;
      else bmpBits.insert(BmpBits(texture));
      EXPECT_NE(texture.find('\\'), std::string::npos) << texture << " is not in a sub-folder";
    }
    EXPECT_EQ(tga, 1);
    EXPECT_EQ(bmpBits, (std::set<int>{8, 24}));
    ExpectTexturesDecode(textures);
  }
}

// Slice 0 is plain white and shared; every surface names a slice of the table; the sun
// leaves shadows, and the ruins' crystals and the highlands' lamp leave coloured light.
TEST_F(DemoDataContent, GroundsCarryBakedLightmaps) {
  for (const char* name : {"meadow.gnd", "ruins.gnd", "highlands.gnd"}) {
    SCOPED_TRACE(name);
    std::vector<std::string> textures;
    Ground ground;
    ground.Load(Folder(), DataPath(name), Recording(textures));
    ASSERT_GT(ground.lightmapCount, 100);
    const std::array<uint8_t, 256>& white = ground.lightmaps[0];
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(white[i], i < LightmapSlice::ColorOffset ? 255 : 0) << i;
    int onWhite = 0, shadowed = 0, coloured = 0;
    for (const GroundSurface& surface : ground.surfaces) {
      ASSERT_LT(surface.lightmapIndex, ground.lightmapCount);
      EXPECT_EQ(surface.color[3], 255);
      onWhite += surface.lightmapIndex == 0;
    }
    for (const std::array<uint8_t, 256>& slice : ground.lightmaps) {
      bool dark = false, light = false;
      for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) {
          dark = dark || slice[LightmapSlice::ShadowAt(x, y)] < 160;
          for (size_t k = 0; k < 3; ++k)
            light = light || LightmapSlice::Posterized(slice[LightmapSlice::ColorAt(x, y) + k]) > 0;
        }
      shadowed += dark;
      coloured += light;
    }
    EXPECT_GT(onWhite, 100);
    EXPECT_GT(shadowed, 100);
    if (std::string(name) != "meadow.gnd") {
      EXPECT_GT(coloured, 5);
    }
  }
}

// A model file's whole picture: its textures, nodes and their tree.
struct LoadedModel {
  RsmModel model;
  std::vector<std::string> textures;
};

class DemoDataModels : public DemoDataContent {
 protected:
  void Load(const std::string& name, LoadedModel& loaded) {
    ASSERT_TRUE(loaded.model.Load(Folder(), Folder() + "data\\model\\" + name, Recording(loaded.textures))) << name;
  }
};

TEST_F(DemoDataModels, EveryModelFileLoadsInNestedFolders) {
  std::vector<std::string> files;
  fs::path root = fs::path(game.Path()) / "data" / "model";
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".rsm")  // .rsm2: the highlands test
      files.push_back(fs::relative(entry.path(), root).string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"nature/bush.rsm", "nature/rocks/boulder.rsm", "nature/tree/oak.rsm",
                                             "nature/tree/pine.rsm", "ruins/arch.rsm", "ruins/crystal.rsm",
                                             "ruins/pillar.rsm", "village/House.rsm", "village/house.rsm",
                                             "village/props/barrel.rsm", "village/props/fence.rsm",
                                             "village/windmill.rsm"}));
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    LoadedModel loaded;
    Load(file, loaded);
    EXPECT_GT(loaded.model.nodeCount, 0);
    for (int n = 0; n < loaded.model.nodeCount; ++n) {
      EXPECT_GT(loaded.model.nodes[n].faceCount, 0);
      EXPECT_GE(loaded.model.parents[n], 0) << "node " << n << " hangs in no tree";
    }
    EXPECT_LT(loaded.model.boxMin.y, loaded.model.boxMax.y);
    ExpectTexturesDecode(loaded.textures);
  }
}

TEST_F(DemoDataModels, TheModelsShowEachFeatureOfTheFormat) {
  LoadedModel pine, house, manor, windmill, crystal, oak, arch;
  Load("nature\\tree\\pine.rsm", pine);
  Load("village\\house.rsm", house);
  Load("village\\House.rsm", manor);
  Load("village\\windmill.rsm", windmill);
  Load("ruins\\crystal.rsm", crystal);
  Load("nature\\tree\\oak.rsm", oak);
  Load("ruins\\arch.rsm", arch);

  // One node.
  EXPECT_EQ(pine.model.nodeCount, 1);
  EXPECT_TRUE(pine.model.nodes[0].isSingle);
  // Walls, the roof on them and the chimney on the roof: a grandchild.
  EXPECT_EQ(house.model.parents, (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(arch.model.parents, (std::vector<int32_t>{0, 0, 0, 1}));
  // The two houses whose names differ only in case are different models.
  EXPECT_GT(manor.model.boxMax.x - manor.model.boxMin.x, house.model.boxMax.x - house.model.boxMin.x + 5);
  // The sails turn by their keys; the tower stands still.
  EXPECT_EQ(windmill.model.nodes[0].rotKeyCount, 0);
  EXPECT_EQ(windmill.model.nodes[2].rotKeyCount, 9);
  // The gems are blended (TGA), their plinth alpha-tested (BMP).
  EXPECT_EQ(crystal.model.nodes[0].textureAlpha[crystal.model.nodes[0].textureIndices[0]], 0);
  EXPECT_NE(std::find(crystal.model.textureAlpha.begin(), crystal.model.textureAlpha.end(), 1),
            crystal.model.textureAlpha.end());
  EXPECT_NE(std::find(crystal.textures.begin(), crystal.textures.end(), "effect\\crystal.tga"), crystal.textures.end());
  EXPECT_NE(crystal.model.nodes[2].rotAngle, 0.0f);

  // The oak's crown is cut out of a picture with magenta around the leaves.
  ASSERT_NE(std::find(oak.textures.begin(), oak.textures.end(), "model\\nature\\crown.bmp"), oak.textures.end());
  auto bytes = ReadGameFile(TexturePath("model\\nature\\crown.bmp"));
  ASSERT_TRUE(bytes);
  auto image = DecodeBitmapImage(bytes->data(), bytes->size());
  ASSERT_TRUE(image);
  size_t keyed = 0, pixels = image->pixels.size() / 3;
  for (size_t i = 0; i < image->pixels.size(); i += 3)
    keyed += image->pixels[i] == 255 && image->pixels[i + 1] == 0 && image->pixels[i + 2] == 255;
  EXPECT_GT(keyed, pixels / 10);
  EXPECT_LT(keyed, pixels * 9 / 10);
}

}  // namespace
