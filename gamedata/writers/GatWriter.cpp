/*
 * Serialises an altitude grid as a fixed header followed by its cells, and makes simple grids to
 * feed it. The cells written are those in the list, whatever size the header claims.
 */
#include "gamedata/writers/GatWriter.h"

#include "gamedata/writers/ByteWriter.h"

std::vector<uint8_t> WriteGat(const GatFile& file) {
  ByteWriter bytes;
  bytes.Field("GRAT", 4);
  bytes.UInt8(1);
  bytes.UInt8(file.minor);
  bytes.Int32(file.widthField.value_or(file.width));
  bytes.Int32(file.heightField.value_or(file.height));
  for (const GatCell& cell : file.cells) {
    for (float height : cell.heights) bytes.Float(height);
    // The flag can only add the bit: one already set in type stays when water is false.
    bytes.UInt32(cell.type | (cell.water ? GatWaterBit : 0));
  }
  return bytes.data;
}

GatFile FlatGat(int32_t width, int32_t height, bool checkered) {
  GatFile file;
  file.width = width;
  file.height = height;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      GatCell cell;
      if (checkered) cell.type = static_cast<uint32_t>((x + y) % 2);
      file.cells.push_back(cell);
    }
  return file;
}
