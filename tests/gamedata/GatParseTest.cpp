// Altitude grids (GAT) written and read back, the game's own where they are at
// hand, and files that end early or claim more cells than they hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/GatData.h"
#include "gamedata/formats/GndData.h"
#include "gamedata/writers/GatWriter.h"

namespace {

namespace fs = std::filesystem;

// Cell (x, y) of a 3 x 2 grid has its south-west corner at height 10 x + y.
GatFile NumberedGrid() {
  GatFile file = FlatGat(3, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      GatCell& cell = file.cells[static_cast<size_t>(x + 3 * y)];
      cell.heights = {10.0f * x + y, -1, -2, -3.5f};
    }
  return file;
}

TEST(GatParse, CellsAreIndexedAcrossThenUpFromTheSouth) {
  for (uint8_t minor : {2, 3}) {
    SCOPED_TRACE(int{minor});
    GatFile file = NumberedGrid();
    file.minor = minor;
    std::vector<uint8_t> bytes = WriteGat(file);
    ASSERT_EQ(bytes.size(), 14u + 20 * 6);
    GatData grid;
    ReadResult result = ParseGat(bytes.data(), bytes.size(), grid);
    ASSERT_TRUE(result.Readable());
    EXPECT_EQ(grid.version, (FileVersion{1, minor}));
    EXPECT_EQ(grid.width, 3);
    EXPECT_EQ(grid.height, 2);
    ASSERT_EQ(grid.cells.size(), 6u);
    EXPECT_TRUE(grid.warning.empty());
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 3; ++x) {
        const GatCell* cell = grid.CellAt(x, y);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell, &grid.cells[static_cast<size_t>(x + 3 * y)]);
        EXPECT_EQ(cell->heights, (std::array<float, 4>{10.0f * x + y, -1, -2, -3.5f}));
      }
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) EXPECT_EQ(grid.CellAt(x, y), nullptr);
  }
}

// Bit 31 marks water and is masked off the type.
TEST(GatParse, TheWaterBitIsKeptApartFromTheType) {
  struct TypeCase {
    uint32_t stored;
    uint32_t type;
    bool water;
  };
  const TypeCase cases[] = {{0, 0, false},          {1, 1, false},          {5, 5, false},
                            {0x80000000u, 0, true}, {0x80000001u, 1, true}, {0x80000005u, 5, true},
                            {0x7FFFFFFFu, 0x7FFFFFFFu, false}};
  GatFile file = FlatGat(static_cast<int32_t>(std::size(cases)), 1);
  // The writer sets bit 31 for water; a type that holds it already is written as it is.
  for (size_t i = 0; i < std::size(cases); ++i) file.cells[i].type = cases[i].stored;
  std::vector<uint8_t> bytes = WriteGat(file);
  GatData grid;
  ASSERT_TRUE(ParseGat(bytes.data(), bytes.size(), grid).Readable());
  ASSERT_EQ(grid.cells.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].stored);
    EXPECT_EQ(grid.cells[i].type, cases[i].type);
    EXPECT_EQ(grid.cells[i].water, cases[i].water);
  }
}

// A file that ends early or claims more than it holds gives its whole cells and a
// warning, without allocating for the claim; one that is not a GAT file of a
// version we read is refused and left empty.
TEST(GatParse, CutAndLyingFilesGiveTheWholeCellsThereAre) {
  struct DamageCase {
    const char* name;
    std::optional<int32_t> width, height;  // written in place of 3 and 2
    size_t size;                           // of the file, 0 for the whole of it
    ReadStatus status;
    size_t cells;
    const char* warning;
  };
  const DamageCase cases[] = {
      {"cut inside the fifth cell", {}, {}, 14 + 20 * 4 + 7, ReadStatus::Read, 4, "ends after 4 of its 3 x 2 cells"},
      {"cut inside the header", {}, {}, 11, ReadStatus::Read, 0, "ends after 0 of its 3 x 2 cells"},
      {"claims a huge grid", 0x7FFFFFFF, 0x7FFFFFFF, 0, ReadStatus::Read, 6,
       "ends after 6 of its 2147483647 x 2147483647 cells"},
      {"negative width", -3, {}, 0, ReadStatus::Read, 0, "claims a grid of -3 x 2 cells"},
      {"negative height", {}, -2147483647 - 1, 0, ReadStatus::Read, 0, "claims a grid of 3 x -2147483648 cells"},
      {"fewer cells claimed than held", 2, 2, 0, ReadStatus::Read, 4, ""},
      {"only the signature", {}, {}, 4, ReadStatus::NotThisKind, 0, ""},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    GatFile file = NumberedGrid();
    file.widthField = c.width;
    file.heightField = c.height;
    std::vector<uint8_t> bytes = WriteGat(file);
    if (c.size) bytes.resize(c.size);
    // Its own copy, so that AddressSanitizer sees any read past the end.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    GatData grid;
    ReadResult result = ParseGat(exact.data(), exact.size(), grid);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(grid.cells.size(), c.cells);
    EXPECT_LE(grid.cells.capacity(), exact.size() / 20);
    EXPECT_EQ(grid.warning, c.warning);
    for (size_t i = 0; i < grid.cells.size(); ++i) EXPECT_EQ(grid.cells[i].heights[3], -3.5f) << "cell " << i;
  }
}

TEST(GatParse, OtherSignaturesAndVersionsAreRefused) {
  std::vector<uint8_t> bytes = WriteGat(NumberedGrid());
  struct HeaderCase {
    const char* name;
    size_t at;
    uint8_t value;
    ReadStatus status;
  };
  const HeaderCase cases[] = {{"another signature", 2, 'G', ReadStatus::NotThisKind},  // "GRGT"
                              {"version 1.1", 5, 1, ReadStatus::UnknownVersion},
                              {"version 2.3", 4, 2, ReadStatus::UnknownVersion}};
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> changed = bytes;
    changed[c.at] = c.value;
    GatData grid;
    EXPECT_EQ(ParseGat(changed.data(), changed.size(), grid).status, c.status);
    EXPECT_EQ(grid.width, 0);
    EXPECT_TRUE(grid.cells.empty());
  }
}

struct RealGrid {
  const char* name;  // the file without its ending, under the real data folder
  uint8_t minor;
  std::map<uint32_t, size_t> types;  // cells per type, counted once from the files
};

const RealGrid RealGrids[] = {
    {"data/alberta", 2, {{0, 22667}, {1, 55733}}},
    {"data/geffen", 2, {{0, 20723}, {1, 36877}}},
    {"newer/data/x_prt_in", 3, {{0, 733}, {1, 5267}}},
    {"newer/data/pay_mk", 3, {{0, 14851}, {1, 25149}}},
};

TEST(GatRealData, GridsAreTwiceTheirGroundsWithTheCountedTypes) {
  fs::path root(MORVIC_REALDATA_DIR);
  if (!fs::is_directory(root / "data")) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  for (const RealGrid& real : RealGrids) {
    SCOPED_TRACE(real.name);
    std::optional<std::vector<uint8_t>> gat = ReadGameFile((root / (std::string(real.name) + ".gat")).string());
    std::optional<std::vector<uint8_t>> gnd = ReadGameFile((root / (std::string(real.name) + ".gnd")).string());
    ASSERT_TRUE(gat && gnd);
    GatData grid;
    ASSERT_TRUE(ParseGat(gat->data(), gat->size(), grid).Readable());
    GndData ground;
    ASSERT_TRUE(ParseGnd(gnd->data(), gnd->size(), ground).Readable());
    EXPECT_EQ(grid.version, (FileVersion{1, real.minor}));
    EXPECT_EQ(grid.width, 2 * ground.width);
    EXPECT_EQ(grid.height, 2 * ground.height);
    EXPECT_EQ(grid.cells.size(), static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height));
    EXPECT_TRUE(grid.warning.empty());
    EXPECT_EQ(gat->size(), 14 + 20 * grid.cells.size());
    std::map<uint32_t, size_t> types;
    size_t water = 0;
    for (const GatCell& cell : grid.cells) {
      ++types[cell.type];
      water += cell.water;
    }
    EXPECT_EQ(types, real.types);
    EXPECT_EQ(water, 0u);
  }
}

}  // namespace
