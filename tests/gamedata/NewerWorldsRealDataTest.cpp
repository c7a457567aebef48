// The game's own worlds of 2.6 and 2.7 and their grounds of 1.9, where they are at
// hand. A 2.7 world holds a count-prefixed list before its object count: read
// without it, pay_mk's count of 16 was taken for the object count and none of its
// 817 models was placed.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/GndData.h"
#include "gamedata/formats/RswData.h"

namespace {

namespace fs = std::filesystem;

struct NewerWorld {
  const char* name;  // under newer/data, without its ending
  uint8_t minor;
  uint32_t build;
  int32_t objects, instances, models;
  size_t lights, sounds, effects;
  size_t listValues;  // of the 2.7 list
  int32_t wordsOfAllOnes;  // model records whose 2.7 word is FF FF FF FF
  float waterLevel;        // of the ground's one zone
};

// Counted once from the files; each object list ends where the 65,520-byte quadtree begins.
const NewerWorld NewerWorlds[] = {
    {"pay_mk", 7, 248, 911, 817, 121, 25, 0, 69, 16, 772, 20},
    {"x_prt_in", 6, 215, 53, 42, 19, 8, 1, 2, 0, 0, 50},
};

std::optional<std::vector<uint8_t>> ReadNewer(const std::string& file) {
  return ReadGameFile((fs::path(MORVIC_REALDATA_DIR) / "newer" / "data" / file).string());
}

TEST(NewerWorldsRealData, ObjectsEndWhereTheQuadtreeBeginsAndTheGroundsHoldTheWater) {
  if (!fs::is_directory(fs::path(MORVIC_REALDATA_DIR) / "newer" / "data"))
    GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  for (const NewerWorld& real : NewerWorlds) {
    SCOPED_TRACE(real.name);
    std::optional<std::vector<uint8_t>> bytes = ReadNewer(std::string(real.name) + ".rsw");
    ASSERT_TRUE(bytes);
    RswData world;
    ASSERT_TRUE(ParseRsw(bytes->data(), bytes->size(), world).Readable());
    EXPECT_EQ(world.version, (FileVersion{2, real.minor}));
    EXPECT_EQ(world.build, real.build);
    EXPECT_TRUE(world.layout.objectsEndExactly);
    EXPECT_TRUE(world.layout.listBeforeObjects);
    EXPECT_EQ(world.objectCount, real.objects);
    EXPECT_EQ(world.instanceCount, real.instances);
    EXPECT_EQ(world.modelCount, real.models);
    EXPECT_EQ(world.skippedModelCount, 0);
    EXPECT_EQ(world.lights.size(), real.lights);
    EXPECT_EQ(world.sounds.size(), real.sounds);
    EXPECT_EQ(world.effects.size(), real.effects);
    EXPECT_EQ(world.groundName, std::string(real.name) + ".gnd");
    EXPECT_EQ(world.gatName, std::string(real.name) + ".gat");
    EXPECT_FALSE(world.hasWater);

    ASSERT_EQ(world.headerList.size(), real.listValues);
    EXPECT_EQ(world.headerListCount, static_cast<int32_t>(real.listValues));
    if (real.listValues > 0) {
      EXPECT_EQ(static_cast<uint32_t>(world.headerList[0]), 0xFFFEF3E7u);
      for (size_t i = 1; i < world.headerList.size(); ++i) EXPECT_EQ(world.headerList[i], -1) << "value " << i;
    }
    // The byte is 0 in every record; the word, where there is one, always has a top byte of FF.
    int32_t allOnes = 0;
    for (const WorldInstance& instance : world.instances) {
      EXPECT_EQ(instance.modelByte, 0);
      if (real.minor >= 7) {
        EXPECT_EQ(static_cast<uint32_t>(instance.modelWord) >> 24, 0xFFu);
      }
      allOnes += instance.modelWord == -1 ? 1 : 0;
    }
    EXPECT_EQ(allOnes, real.wordsOfAllOnes);

    bytes = ReadNewer(std::string(real.name) + ".gnd");
    ASSERT_TRUE(bytes);
    GndData ground;
    ASSERT_TRUE(ParseGnd(bytes->data(), bytes->size(), ground).Readable());
    EXPECT_EQ(ground.version, (FileVersion{1, 9}));
    ASSERT_TRUE(ground.hasWater);
    EXPECT_EQ(ground.waterColumns, 1);
    EXPECT_EQ(ground.waterRows, 1);
    ASSERT_EQ(ground.waterZones.size(), 1u);
    for (const WaterSettings& water : {ground.water, ground.waterZones[0]}) {
      EXPECT_EQ(water.level, real.waterLevel);
      EXPECT_EQ(water.type, 0);
      EXPECT_EQ(water.waveHeight, 1);
      EXPECT_EQ(water.waveSpeed, 2);
      EXPECT_EQ(water.wavePitch, 50);
      EXPECT_EQ(water.textureCycle, 3);
    }
  }
}

}  // namespace
