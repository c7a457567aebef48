// Writer for altitude grids (GAT), for test fixtures and fuzz seeds.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gamedata/formats/GatData.h"

struct GatFile {
  uint8_t minor = 3;  // version 1.minor
  int32_t width = 0;
  int32_t height = 0;
  // Row by row from the south; normally width x height of them. A cell's water
  // flag is written as bit 31 of its type.
  std::vector<GatCell> cells;
  // Written in place of the width and height, for files that claim more (or less) than they hold.
  std::optional<int32_t> widthField;
  std::optional<int32_t> heightField;
};

std::vector<uint8_t> WriteGat(const GatFile& file);

// A grid of width x height walkable cells at height 0, the cell at (x, y) of
// type (x + y) % 2 when checkered.
GatFile FlatGat(int32_t width, int32_t height, bool checkered = false);
