// The water that grounds of 1.8 and 1.9 carry after their cells, written and
// read back, and what a file that holds too little or too much of it gives.
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/formats/GndData.h"
#include "gamedata/writers/GndWriter.h"

namespace {

WaterSettings Water(float level, int32_t type) { return WaterSettings{level, type, 1.5f, 3, 60, 4}; }

// A 3 x 2 ground of version 1.minor with six zones of water, three across and two down.
GndFile WateryGround(uint8_t minor) {
  GndFile file = FlatGnd(3, 2, {"grass.bmp"});
  file.minor = minor;
  file.water = Water(-1, 5);
  file.waterColumns = 3;
  file.waterRows = 2;
  for (int i = 0; i < 6; ++i) file.waterZones.push_back(Water(static_cast<float>(i), 10 + i));
  return file;
}

GndData Read(const std::vector<uint8_t>& bytes) {
  GndData ground;
  EXPECT_TRUE(ParseGnd(bytes.data(), bytes.size(), ground).Readable());
  return ground;
}

void ExpectSame(const WaterSettings& read, const WaterSettings& written) {
  EXPECT_EQ(read.level, written.level);
  EXPECT_EQ(read.type, written.type);
  EXPECT_EQ(read.waveHeight, written.waveHeight);
  EXPECT_EQ(read.waveSpeed, written.waveSpeed);
  EXPECT_EQ(read.wavePitch, written.wavePitch);
  EXPECT_EQ(read.textureCycle, written.textureCycle);
}

TEST(GndWater, Version19KeepsEveryZoneWhole) {
  GndFile file = WateryGround(9);
  GndData ground = Read(WriteGnd(file));
  EXPECT_EQ(ground.cells.size(), 6u);
  ASSERT_TRUE(ground.hasWater);
  ExpectSame(ground.water, file.water);
  EXPECT_EQ(ground.waterColumns, 3);
  EXPECT_EQ(ground.waterRows, 2);
  ASSERT_EQ(ground.waterZones.size(), 6u);
  for (size_t i = 0; i < 6; ++i) ExpectSame(ground.waterZones[i], file.waterZones[i]);
}

TEST(GndWater, Version18StoresLevelsAndTakesTheRestFromTheDefault) {
  GndFile file = WateryGround(8);
  GndData ground = Read(WriteGnd(file));
  ASSERT_TRUE(ground.hasWater);
  ExpectSame(ground.water, file.water);
  ASSERT_EQ(ground.waterZones.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    WaterSettings expected = file.water;
    expected.level = static_cast<float>(i);
    ExpectSame(ground.waterZones[i], expected);
  }
}

TEST(GndWater, Version17HasNoWaterWhateverFollowsItsCells) {
  // One real ground of 1.7 has 90 KB after its cells.
  GndFile file = FlatGnd(3, 2, {"grass.bmp"});
  file.trailing.assign(90 * 1024, 0x40);
  GndData ground = Read(WriteGnd(file));
  EXPECT_EQ(ground.cells.size(), 6u);
  EXPECT_FALSE(ground.hasWater);
  EXPECT_TRUE(ground.waterZones.empty());
}

TEST(GndWater, ZoneCountsAreBoundByTheBytesThere) {
  struct ZoneCase {
    const char* name;
    uint8_t minor;
    int32_t columns, rows;
    size_t cut;  // bytes taken off the end
    bool hasWater;
    size_t zones;
  };
  const ZoneCase cases[] = {
      {"1.9 cut inside its last zone", 9, 3, 2, 1, true, 5},
      {"1.8 cut inside its last level", 8, 3, 2, 1, true, 5},
      {"more zones claimed than stored", 9, 1000, 1000, 0, true, 6},
      {"columns times rows past 32 bits", 8, 0x10000, 0x10000, 0, true, 6},
      {"negative columns", 9, -3, 2, 0, true, 0},
      {"no rows", 9, 3, 0, 0, true, 0},
      {"cut inside the zone counts", 9, 3, 2, 6 * 24 + 1, false, 0},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    GndFile file = WateryGround(c.minor);
    file.waterColumns = c.columns;
    file.waterRows = c.rows;
    std::vector<uint8_t> bytes = WriteGnd(file);
    bytes.resize(bytes.size() - c.cut);
    GndData ground = Read(bytes);
    EXPECT_EQ(ground.cells.size(), 6u);
    EXPECT_EQ(ground.hasWater, c.hasWater);
    EXPECT_EQ(ground.waterZones.size(), c.zones);
  }
}

TEST(GndWater, AShortCellTableReadsNoWater) {
  GndFile file = WateryGround(9);
  std::vector<uint8_t> bytes = WriteGnd(file);
  // Without its last row the water's bytes would be read as cells.
  bytes.resize(LayoutOfGnd(file).water - 28);
  GndData ground = Read(bytes);
  EXPECT_EQ(ground.height, 1);
  EXPECT_FALSE(ground.hasWater);
}

}  // namespace
