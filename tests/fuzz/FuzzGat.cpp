// Any bytes as an altitude grid: never more cells than the file holds or its
// header claims, each type without the water bit, and a warning exactly when
// cells are missing.
#include <cstddef>
#include <cstdint>

#include "gamedata/formats/GatData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GatData grid;
  ReadResult result = ParseGat(data, size, grid);
  if (!result.Readable() && (grid.width != 0 || !grid.cells.empty())) __builtin_trap();
  if (grid.cells.size() * 20 > size) __builtin_trap();
  bool negative = grid.width < 0 || grid.height < 0;
  uint64_t claimed = negative ? 0 : uint64_t(grid.width) * uint64_t(grid.height);
  if (grid.cells.size() > claimed) __builtin_trap();
  if (result.Readable() && grid.warning.empty() != (!negative && grid.cells.size() == claimed)) __builtin_trap();
  for (const GatCell& cell : grid.cells)
    if (cell.type & GatWaterBit) __builtin_trap();
  // Every cell read answers to its place, and none past them does.
  if (!grid.cells.empty() && grid.width > 0) {
    size_t last = grid.cells.size() - 1;
    int32_t x = int32_t(last % size_t(grid.width)), y = int32_t(last / size_t(grid.width));
    if (grid.CellAt(x, y) != &grid.cells[last]) __builtin_trap();
    if (x + 1 < grid.width && grid.CellAt(x + 1, y)) __builtin_trap();
  }
  return 0;
}
