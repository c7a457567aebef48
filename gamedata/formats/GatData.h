// An altitude grid (GAT) as plain records: for each cell of the map, half a
// ground cube wide, its four corner heights and what may stand or walk there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/FileFormat.h"

// The types the game uses; other values occur and are kept as they are.
enum class GatType : uint32_t { Walkable = 0, Blocked = 1, BlockedShootable = 5 };

struct GatCell {
  // South-west, south-east, north-west, north-east; heights grow downwards, as
  // the ground's do.
  std::array<float, 4> heights{};
  uint32_t type = 0;   // as stored, without the water bit
  bool water = false;  // bit 31 of the stored type (1.3): the cell lies in water
};

struct GatData {
  FileVersion version;
  int32_t width = 0;   // cells across, as stored: twice the ground's
  int32_t height = 0;  // rows
  // Cell (x, y) at x + y * width, row 0 the southern edge (the ground's row order).
  // The whole cells the file holds, at most width x height.
  std::vector<GatCell> cells;
  // Why there are fewer cells than the header claims; empty when all are there.
  std::string warning;

  // The cell at column x of row y; null outside the grid or past the cells read.
  const GatCell* CellAt(int32_t x, int32_t y) const;
};

// "GRAT" in the versions whose layout ParseGat follows.
extern const FileFormat GatFormat;

// The stored type's bit 31.
constexpr uint32_t GatWaterBit = 0x80000000u;

// Reads an altitude grid's bytes into grid: the header, then 20-byte cells. The
// claimed size is not trusted: a file that ends early, or claims more cells than
// it can hold, gives its whole cells and a warning, and nothing is allocated
// beyond what the bytes hold. Bytes after the cells are not read. A file that is
// not a GAT file, or of a version not in GatFormat, leaves grid empty.
[[nodiscard]] ReadResult ParseGat(const uint8_t* data, size_t size, GatData& grid);
