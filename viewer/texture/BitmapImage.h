// BMP (Windows DIB) decoding for texture creation: what a bitmap loader hands
// over is always 24-bit red, green, blue rows, bottom row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class GameFiles;

struct BitmapImage {
  int32_t width = 0;
  int32_t height = 0;
  // width x height x 3 bytes, red, green, blue; no row padding; bottom row first.
  std::vector<uint8_t> pixels;
};

// Decodes BMP bytes: 1, 4, 8-bit palettized, 16, 24 and 32-bit, bottom-up or
// top-down, uncompressed or bit fields. RLE-compressed files and anything that
// is not a well-formed BMP give none.
std::optional<BitmapImage> DecodeBitmapImage(const uint8_t* data, size_t size);

// Reads the file through files (caches of this call alone when null) and
// decodes it; none when path is null, the file can't be read, or it can't be
// decoded. Shows no message.
std::optional<BitmapImage> LoadBitmapImage(const char* path, GameFiles* files = nullptr);
