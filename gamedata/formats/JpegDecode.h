// JPEG decoding for the water's pictures: what comes out is always 24-bit red,
// green, blue rows, top row first, as the textures want them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gamedata/formats/DecodedPicture.h"

// Decodes baseline and progressive JPEG bytes. A file cut short (no end marker
// near its end), a picture larger than any texture of the game and anything
// that is not a well-formed JPEG give none.
std::optional<DecodedPicture> DecodeJpegImage(const uint8_t* data, size_t size);

// The pixels the header of these bytes claims, as DecodeJpegImage checks them
// before decoding; 0 for a file it refuses from its header.
uint64_t JpegPixelCount(const uint8_t* data, size_t size);
