// Reading an altitude grid. Little-endian, front to back: signature and version
// (6), width and height (32 bits each), then width x height cells of 20 bytes,
// row by row from the south: four corner heights (floats) and a 32-bit type.
#include <string>

#include "gamedata/ByteCursor.h"
#include "gamedata/formats/GatData.h"

namespace {

constexpr size_t CellSize = 20;

GatCell ReadCell(ByteCursor& cursor) {
  GatCell cell;
  for (float& height : cell.heights) height = cursor.ReadFloat();
  uint32_t type = cursor.ReadUInt32();
  cell.water = (type & GatWaterBit) != 0;
  cell.type = type & ~GatWaterBit;
  return cell;
}

}  // namespace

// 1.2 and 1.3 have the same layout; 1.3 is the one that sets the water bit.
const FileFormat GatFormat{FileKind::Altitude, "GRAT", {{1, 2}, {1, 3}}};

const GatCell* GatData::CellAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width);
  return index < cells.size() ? &cells[index] : nullptr;
}

ReadResult ParseGat(const uint8_t* data, size_t size, GatData& grid) {
  grid = GatData();
  ByteCursor cursor(data, size);
  ReadResult result = CheckFileHeader(cursor, GatFormat);
  if (!result.Readable()) return result;
  grid.version = result.version;
  grid.width = cursor.ReadInt32();
  grid.height = cursor.ReadInt32();

  std::string claim = std::to_string(grid.width) + " x " + std::to_string(grid.height);
  if (grid.width < 0 || grid.height < 0) {
    grid.warning = "claims a grid of " + claim + " cells";
    return result;
  }
  // At most 2^62, so the product and the check against the bytes left cannot overflow.
  int64_t claimed = int64_t{grid.width} * grid.height;
  const size_t count = cursor.WholeRecords(claimed, CellSize);
  if (!cursor.Fits(claimed, CellSize)) {
    grid.warning = "ends after " + std::to_string(count) + " of its " + claim + " cells";
  }
  grid.cells.reserve(count);
  for (size_t i = 0; i < count; ++i) grid.cells.push_back(ReadCell(cursor));
  return result;
}
