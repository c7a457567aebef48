// The cell a ray meets, without GL: the real town's altitude grid lies on its
// ground, and grids a hostile file claims are walked no further than they hold.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "gamedata/formats/GatData.h"
#include "gamedata/formats/GndData.h"
#include "viewer/map/CellPick.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// From cameras all over the map, the GAT's cells and the ground's tops give the
// same cell under the centre: the grid is placed where the ground is.
TEST(CellPickTest, TheRealTownsGridLiesOnItsGround) {
  const fs::path data = fs::path(MORVIC_REALDATA_DIR) / "data";
  if (!fs::is_regular_file(data / "alberta.gat")) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  const std::vector<uint8_t> gndBytes = Bytes(data / "alberta.gnd"), gatBytes = Bytes(data / "alberta.gat");
  GndData ground;
  GatData gat;
  ASSERT_TRUE(ParseGnd(gndBytes.data(), gndBytes.size(), ground).Readable());
  ASSERT_TRUE(ParseGat(gatBytes.data(), gatBytes.size(), gat).Readable());
  ASSERT_EQ(gat.width, 2 * ground.width);
  ASSERT_EQ(gat.height, 2 * ground.height);
  int agree = 0, asked = 0;
  for (int32_t y = 10; y < gat.height - 10; y += 23) {
    for (int32_t x = 10; x < gat.width - 10; x += 19) {
      const GatCell* cell = gat.CellAt(x, y);
      const float cx = (x + 0.5f) * GatCellSize, cy = (y + 0.5f) * GatCellSize;
      const float h = (cell->heights[0] + cell->heights[3]) / 2;
      // From 150 units above and to the south-west.
      const GroundRay ray{{cx - 60, cy - 40, h - 150}, {60, 40, 150}};
      const CellHit onGrid = PickCell(ray, &gat, nullptr), onGround = PickCell(ray, nullptr, &ground);
      if (!onGrid.hit || !onGround.hit) continue;
      ++asked;
      agree += std::abs(onGrid.x - onGround.x) <= 1 && std::abs(onGrid.y - onGround.y) <= 1;
    }
  }
  ASSERT_GT(asked, 50);
  EXPECT_GE(agree, asked * 9 / 10) << agree << " of " << asked;
}

TEST(CellPickTest, GridsAreWalkedOnlyAsFarAsTheyHold) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int32_t width, height;
    size_t cells;
    float height0;   // every corner
    float fall;      // of the ray, per unit east
    bool hit;
  };
  // The ray starts 10 units above the grid's south-west cell and runs along its first row.
  const Case cases[] = {
      {"two billion columns, met at column 20", 2000000000, 1, 40, 0, 0.1f, true},
      {"two billion columns, level past the cells held", 2000000000, 1, 40, 0, 0, false},
      {"cells that are not numbers", 8, 8, 64, nan, 0.1f, false},
      {"no cells at all", 8, 8, 0, 0, 0.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GatData gat;
    gat.width = c.width;
    gat.height = c.height;
    GatCell cell;
    cell.heights = {c.height0, c.height0, c.height0, c.height0};
    gat.cells.assign(c.cells, cell);
    const GroundRay ray{{0.5f, 2.5f, -10}, {1, 0, c.fall}};
    EXPECT_EQ(PickCell(ray, &gat, nullptr).hit, c.hit);
  }
}

}  // namespace
