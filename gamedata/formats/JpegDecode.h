// JPEG decoding for the water's pictures: what comes out is always 24-bit red,
// green, blue rows, top row first, as the textures want them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct JpegImage {
  int32_t width = 0;
  int32_t height = 0;
  // width x height x 3 bytes, red, green, blue; no row padding; top row first.
  std::vector<uint8_t> pixels;
};

// Decodes baseline and progressive JPEG bytes. A file cut short (no end marker
// near its end), a picture larger than any texture of the game and anything
// that is not a well-formed JPEG give none.
std::optional<JpegImage> DecodeJpegImage(const uint8_t* data, size_t size);

// The pixels the header of these bytes claims, as DecodeJpegImage checks them
// before decoding; 0 for a file it refuses from its header.
uint64_t JpegPixelCount(const uint8_t* data, size_t size);
