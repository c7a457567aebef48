// The water's rules without OpenGL: which record a scene's water comes from,
// how zones cover the cells, which cells reach the water, which picture shows
// when, where the waves stand, and what a load asks the texture maker for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/map/Ground.h"
#include "viewer/map/Water.h"
#include "viewer/map/World.h"

namespace {

WaterSettings Water(float level, int32_t type = 0, float waveHeight = 1) {
  WaterSettings water;
  water.level = level;
  water.type = type;
  water.waveHeight = waveHeight;
  return water;
}

// Hands out texture names from 500 on and notes every picture asked for; the
// pictures named in missing are not there.
struct PictureRecorder {
  std::vector<int> generated;
  std::vector<std::string> asked;
  std::vector<std::string> missing;
  uint32_t next = 500;

  TextureMaker Maker() {
    TextureMaker maker = NoGlTextureMaker();
    maker.generate = [this](int count, uint32_t* names) {
      generated.push_back(count);
      for (int i = 0; i < count; ++i) names[i] = next++;
    };
    maker.createJpeg = [this](const std::string&, const std::string& name, uint32_t) {
      asked.push_back(name);
      for (const std::string& gone : missing)
        if (gone == name) return false;
      return true;
    };
    return maker;
  }
};

void LoadGround(Ground& ground, const GndFile& file, const TextureMaker& maker) {
  std::vector<uint8_t> bytes = WriteGnd(file);
  ground.LoadBytes(bytes.data(), bytes.size(), "game", maker);
}

// A flat ground of version 1.minor at one height, one texture, water given by the caller.
GndFile FlatGround(int32_t width, int32_t height, float at, uint8_t minor = 7) {
  GndFile file = FlatGnd(width, height, {"bed.bmp"});
  for (GroundCell& cell : file.cells)
    for (float& h : cell.heights) h = at;
  file.minor = minor;
  return file;
}

TEST(WaterPlan, TheGroundsWaterWinsElseTheWorldsBlockLiesOverTheWholeMap) {
  GndData oldGround, newGround, gridless;
  newGround.hasWater = true;
  newGround.water = Water(9);
  newGround.waterColumns = 2;
  newGround.waterRows = 1;
  newGround.waterZones = {Water(1), Water(2)};
  gridless = newGround;
  gridless.waterColumns = 0;
  RswData before26, from26;
  before26.hasWater = true;
  before26.water = Water(0);  // level 0 is water too: real worlds have it
  struct Case {
    const char* what;
    const RswData* world;  // null: the ground alone
    const GndData* ground;
    int32_t columns, rows;
    std::vector<float> levels;
  };
  const Case cases[] = {
      {"a ground before 1.8 alone", nullptr, &oldGround, 0, 0, {}},
      {"a 1.9 ground alone", nullptr, &newGround, 2, 1, {1, 2}},
      {"a 1.8 ground with no zone grid", nullptr, &gridless, 1, 1, {9}},
      {"a world before 2.6 on an older ground", &before26, &oldGround, 1, 1, {0}},
      {"a world before 2.6 on a 1.9 ground", &before26, &newGround, 2, 1, {1, 2}},
      {"a 2.6 world on a 1.9 ground", &from26, &newGround, 2, 1, {1, 2}},
      {"a 2.6 world on an older ground", &from26, &oldGround, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaterPlan plan = c.world ? WorldWaterPlan(*c.world, *c.ground) : GroundWaterPlan(*c.ground);
    EXPECT_EQ(plan.columns, c.columns);
    EXPECT_EQ(plan.rows, c.rows);
    EXPECT_EQ(plan.Any(), !c.levels.empty());
    ASSERT_EQ(plan.zones.size(), c.levels.size());
    for (size_t i = 0; i < c.levels.size(); ++i) EXPECT_EQ(plan.zones[i].level, c.levels[i]);
  }
}

TEST(WaterPlan, ZonesSplitTheGridEvenlyAndTheLastOnesTakeTheRest) {
  WaterPlan plan;
  plan.columns = 2;
  plan.rows = 3;
  // 5 x 7 cells: zone columns of 2 and 3 cells, zone rows of 2, 2 and 3.
  const int32_t expected[7][5] = {{0, 0, 1, 1, 1}, {0, 0, 1, 1, 1}, {2, 2, 3, 3, 3}, {2, 2, 3, 3, 3},
                                  {4, 4, 5, 5, 5}, {4, 4, 5, 5, 5}, {4, 4, 5, 5, 5}};
  for (int32_t r = 0; r < 7; ++r)
    for (int32_t c = 0; c < 5; ++c) EXPECT_EQ(WaterZoneOf(plan, 5, 7, r, c), expected[r][c]) << r << "," << c;

  // More zones than cells: a zone a cell, the rest of the zones over nothing.
  plan.columns = 9;
  plan.rows = 1;
  EXPECT_EQ(WaterZoneOf(plan, 3, 1, 0, 2), 2);
  plan.columns = plan.rows = INT32_MAX;
  EXPECT_GE(WaterZoneOf(plan, 3, 3, 2, 2), 0);
}

TEST(WaterCoverage, WaterLiesOverCellsNotWhollyAboveTheHighestWave) {
  // Heights grow downwards: at a level of 10 with waves of 1, a corner at 9 or more reaches the water.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float heights[4];
    WaterSettings zone;
    bool covered;
  };
  const Case cases[] = {
      {"wholly below the level", {12, 12, 12, 12}, Water(10), true},
      {"at the level", {10, 10, 10, 10}, Water(10), true},
      {"above the level, within the waves", {9.5f, 9.5f, 9.5f, 9.5f}, Water(10), true},
      {"at the highest wave", {9, 9, 9, 9}, Water(10), true},
      {"wholly above the waves", {8.9f, 8.9f, 8.9f, 8.9f}, Water(10), false},
      {"one corner down a slope", {0, 0, 0, 11}, Water(10), true},
      {"a negative wave height reaches as high", {9.5f, 9.5f, 9.5f, 9.5f}, Water(10, 0, -1), true},
      {"calm water reaches only the level", {9.5f, 9.5f, 9.5f, 9.5f}, Water(10, 0, 0), false},
      {"level 0 over a raised ground", {-5, -5, -5, -5}, Water(0), false},
      {"level 0 over a sunken ground", {3, 3, 3, 3}, Water(0), true},
      {"a corner that is not a number", {nan, 0, 0, 0}, Water(10), false},
      {"a level that is not a number", {12, 12, 12, 12}, Water(nan), false},
  };
  for (const Case& c : cases) {
    GroundCell cell = MakeGroundCell(c.heights[0], c.heights[1], c.heights[2], c.heights[3], 0);
    EXPECT_EQ(CellReachesWater(cell, c.zone), c.covered) << c.what;
  }
}

TEST(WaterTiming, ThePictureAfterNCyclesIsFrameNRoundThe32) {
  struct Case {
    double cycles;  // whole cycles gone by, and half of the next
    int32_t textureCycle;
    int32_t frame;
  };
  const Case cases[] = {{0, 3, 0}, {1, 3, 1}, {31, 3, 31}, {32, 3, 0}, {33, 3, 1}, {100, 3, 4},
                        {5, 1, 5}, {40, 10, 8}, {7, 0, 7}, {7, -4, 7}};
  for (const Case& c : cases) {
    int32_t cycle = c.textureCycle > 0 ? c.textureCycle : DefaultWaterTextureCycle;
    double seconds = (c.cycles + 0.5) * cycle / WaterTicksPerSecond;
    EXPECT_EQ(WaterTextureFrame(seconds, c.textureCycle), c.frame) << c.cycles << " cycles of " << c.textureCycle;
  }
  // The default cycle makes one round of 32 pictures in 1.6 seconds.
  EXPECT_EQ(WaterTextureFrame(1.6 + 0.01, 3), 0);
  EXPECT_EQ(WaterTextureFrame(1.6 - 0.01, 3), 31);
  for (double odd : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e300})
    EXPECT_LT(static_cast<uint32_t>(WaterTextureFrame(odd, 3)), 32u) << odd;
}

TEST(WaterTiming, PicturesAreNamedUnderTheKoreanWaterFolder) {
  EXPECT_EQ(WaterTextureName(0, 0), "\xBF\xF6\xC5\xCD\\water000.jpg");
  EXPECT_EQ(WaterTextureName(3, 17), "\xBF\xF6\xC5\xCD\\water317.jpg");
  EXPECT_EQ(WaterTextureName(10, 5), "\xBF\xF6\xC5\xCD\\water1005.jpg");
}

TEST(WaterWaves, ThePhaseAdvancesByTheSpeedEachTickAndWrapsPast180) {
  const double tick = 1.0 / WaterTicksPerSecond;
  EXPECT_FLOAT_EQ(WavePhase(0, 2), 0);
  EXPECT_NEAR(WavePhase(tick, 2), 2, 1e-4);
  EXPECT_NEAR(WavePhase(90 * tick, 2), 180, 1e-3);
  EXPECT_NEAR(WavePhase(91 * tick, 2), -178, 1e-3);
  EXPECT_NEAR(WavePhase(180 * tick, 2), 0, 1e-3);
  EXPECT_NEAR(WavePhase(10 * tick, -3), -30, 1e-4);
  for (double seconds : {0.0, 1.0, 123.4, 4e6}) {
    float phase = WavePhase(seconds, 7.3f);
    EXPECT_GT(phase, -180.0f);
    EXPECT_LE(phase, 180.0f);
  }
  EXPECT_EQ(WavePhase(std::nan(""), 2), 0.0f);
}

TEST(WaterWaves, CornersFollowASineAlongTheDiagonalScaledByPitchAndHeight) {
  WaterSettings zone = Water(0, 0, 2);
  zone.wavePitch = 90;
  struct Case {
    float phase;
    int32_t column, row;
    float offset;
  };
  const Case cases[] = {{0, 0, 0, 0},  {0, 1, 0, 2},  {0, 0, 1, 2},  {0, 1, 1, 0},
                        {0, 2, 1, -2}, {90, 0, 0, 2}, {90, 1, 0, 0}, {-90, 3, 3, 2}};
  for (const Case& c : cases)
    EXPECT_NEAR(WaveOffset(zone, c.phase, c.column, c.row), c.offset, 1e-4)
        << "phase " << c.phase << " at " << c.column << "," << c.row;
  // Corners on one anti-diagonal move together.
  EXPECT_FLOAT_EQ(WaveOffset(zone, 33, 5, 2), WaveOffset(zone, 33, 2, 5));
  zone.waveHeight = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(std::isfinite(WaveOffset(zone, 0, 0, 0)));
}

// A 1.9 ground of 4 x 4 cells at height 2, four zones at different levels and types.
GndFile FourZones() {
  GndFile file = FlatGround(4, 4, 2, 9);
  file.water = Water(100, 7);
  file.waterColumns = 2;
  file.waterRows = 2;
  file.waterZones = {Water(0, 1), Water(5, 2), Water(-5, 1), Water(10, 3)};
  return file;
}

TEST(WaterLoad, ZonesOfA19GroundAtDifferentLevelsCoverTheirOwnCells) {
  PictureRecorder recorder;
  Ground ground;
  LoadGround(ground, FourZones(), recorder.Maker());
  // Height 2 reaches the zones at levels 0 (top left) and -5 (bottom left), not 5 or 10 (the right).
  EXPECT_EQ(ground.waterSurface.CellCount(), 8);
  for (int32_t r = 0; r < 4; ++r) {
    for (int32_t c = 0; c < 4; ++c) {
      uint32_t texture = 0;
      bool made = false;
      EXPECT_EQ(ground.waterSurface.PictureAt(r, c, 0, texture, made), c < 2) << r << "," << c;
    }
  }
  // Both zones show type 1: its 32 pictures are made once, and no other type's.
  EXPECT_EQ(recorder.generated, (std::vector<int>{1, WaterFrameCount}));
  ASSERT_EQ(recorder.asked.size(), 32u);
  EXPECT_EQ(recorder.asked[0], WaterTextureName(1, 0));
  EXPECT_EQ(recorder.asked[31], WaterTextureName(1, 31));

  // The same ground raised out of the water has none, and asks for no pictures.
  GndFile raised = FourZones();
  for (GroundCell& cell : raised.cells)
    for (float& h : cell.heights) h = -20;
  PictureRecorder dry;
  LoadGround(ground, raised, dry.Maker());
  EXPECT_EQ(ground.waterSurface.CellCount(), 0);
  EXPECT_TRUE(dry.asked.empty());
}

TEST(WaterLoad, AMissingPictureLeavesItsFramePlainAndTheOthersMade) {
  GndFile file = FlatGround(2, 2, 5, 8);
  file.water = Water(4, 6);
  file.waterZones = {Water(4, 6)};
  PictureRecorder recorder;
  recorder.missing = {WaterTextureName(6, 5)};
  Ground ground;
  LoadGround(ground, file, recorder.Maker());
  ASSERT_EQ(ground.waterSurface.CellCount(), 4);
  auto frameShown = [&](int32_t frame, bool& made) {
    uint32_t texture = 0;
    double seconds = (frame + 0.5) * DefaultWaterTextureCycle / WaterTicksPerSecond;
    EXPECT_TRUE(ground.waterSurface.PictureAt(1, 1, seconds, texture, made));
    return texture;
  };
  bool made = false;
  EXPECT_EQ(frameShown(4, made), 500u + 1 + 4);  // after the ground's one texture
  EXPECT_TRUE(made);
  frameShown(5, made);
  EXPECT_FALSE(made);

  // A maker that makes no pictures at all (tools, tests without GL): every frame plain.
  TextureMaker plain = NoGlTextureMaker();
  LoadGround(ground, file, plain);
  EXPECT_EQ(ground.waterSurface.CellCount(), 4);
  frameShown(0, made);
  EXPECT_FALSE(made);
}

TEST(WaterLoad, CellsWithoutATopAndHostileZoneGridsAreSafe) {
  GndFile file = FlatGround(3, 1, 5, 9);
  file.cells[1].topSurface = -1;
  file.water = Water(4);
  // The grid claims far more zones than the file holds: the missing ones take the default record.
  file.waterColumns = 100000;
  file.waterRows = 100000;
  file.waterZones = {Water(4)};
  PictureRecorder recorder;
  Ground ground;
  LoadGround(ground, file, recorder.Maker());
  EXPECT_EQ(ground.waterSurface.CellCount(), 2);

  // Every zone a type of its own: pictures for the first sixteen types only.
  GndFile many = FlatGround(40, 1, 5, 9);
  many.waterColumns = 40;
  many.waterRows = 1;
  for (int32_t i = 0; i < 40; ++i) many.waterZones.push_back(Water(4, i));
  PictureRecorder capped;
  LoadGround(ground, many, capped.Maker());
  EXPECT_EQ(ground.waterSurface.CellCount(), 40);
  EXPECT_EQ(capped.asked.size(), WaterSurface::MaxWaterTypes * WaterFrameCount);
}

// A world and its ground written to a game folder, loaded without GL.
class WaterWorldLoad : public ::testing::Test {
 protected:
  void LoadWorld(const RswFile& world, const GndFile& ground) {
    game.Write("data/lake.gnd", WriteGnd(ground));
    std::vector<uint8_t> bytes = MakeRsw(world);
    loaded.LoadBytes(bytes.data(), bytes.size(), game.Path(), nullptr, recorder.Maker());
  }
  static RswFile LakeWorld(uint8_t minor) {
    RswFile world;
    world.groundName = "lake.gnd";
    world.minor = minor;
    world.water = Water(4, 2);
    return world;
  }
  TempDir game;
  PictureRecorder recorder;
  World loaded;
};

TEST_F(WaterWorldLoad, AWorldBefore26LaysItsBlockOverAnOlderGround) {
  GndFile ground = FlatGround(3, 3, -10);
  ground.cells[4] = MakeGroundCell(8, 8, 8, 8, 0);  // a basin in the middle
  LoadWorld(LakeWorld(1), ground);
  EXPECT_EQ(loaded.ground.waterSurface.CellCount(), 1);
  ASSERT_FALSE(recorder.asked.empty());
  EXPECT_EQ(recorder.asked[0], WaterTextureName(2, 0));
}

TEST_F(WaterWorldLoad, TheGroundsOwnWaterWinsOverTheWorldsBlock) {
  GndFile ground = FlatGround(3, 3, 5, 9);
  ground.water = Water(-50, 5);  // the default record; the one zone's own is what counts
  ground.waterZones = {Water(3, 5)};
  LoadWorld(LakeWorld(1), ground);
  EXPECT_EQ(loaded.ground.waterSurface.CellCount(), 9);
  ASSERT_EQ(recorder.asked.size(), 32u) << "only the ground's pictures";
  EXPECT_EQ(recorder.asked[0], WaterTextureName(5, 0));

  RswFile newer = LakeWorld(6);
  newer.build = 197;
  recorder.asked.clear();
  LoadWorld(newer, ground);
  EXPECT_EQ(loaded.ground.waterSurface.CellCount(), 9);
  EXPECT_EQ(recorder.asked.size(), 32u);
}

}  // namespace
