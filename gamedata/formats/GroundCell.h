// One cell of a ground file, 28 bytes, laid out as the file stores it.
#pragma once

#include <cstdint>

struct GroundCell {
  // Corner heights: 0 at (column c, row r), 1 at (c + 1, r), 2 at (c, r + 1),
  // 3 at (c + 1, r + 1). A larger value is a lower point.
  float heights[4];
  // Indices into the ground's surfaces, -1 for none.
  int32_t topSurface;
  int32_t frontSurface;  // the wall on the row r + 1 edge
  int32_t rightSurface;  // the wall on the column c + 1 edge
};

static_assert(sizeof(GroundCell) == 28, "a cell is 28 bytes, in the file and in memory");
