// BMP (Windows DIB) decoding: what comes out is always 24-bit red, green, blue
// rows, bottom row first, as a bitmap loader hands them over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gamedata/formats/DecodedPicture.h"

// Decodes BMP bytes: 1, 4, 8-bit palettized, 16, 24 and 32-bit, bottom-up or
// top-down, uncompressed or bit fields. RLE-compressed files and anything that
// is not a well-formed BMP give none.
std::optional<DecodedPicture> DecodeBitmapImage(const uint8_t* data, size_t size);

// The pixels the header of these bytes claims, as DecodeBitmapImage checks them
// before decoding; 0 for a file it refuses from its header.
uint64_t BitmapPixelCount(const uint8_t* data, size_t size);
