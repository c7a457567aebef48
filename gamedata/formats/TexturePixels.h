// The pixel layout every texture of the viewer has: top row of the picture first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/formats/DecodedPicture.h"

// True for the BMP colour key: magenta with green exactly 0 and red and blue at
// 254 or 255 (the game's files are not all exact 255, 0, 255).
bool IsColourKey(uint8_t red, uint8_t green, uint8_t blue);

// Red, green, blue, alpha of a 24-bit picture (a BMP's) with its top row first;
// keyed pixels get alpha 0 and the colour of the drawn pixels around them
// (FillKeyedColours), all others alpha 255.
std::vector<uint8_t> KeyedRgbaTopRowFirst(const DecodedPicture& image);

// The rows in reverse order, bytesPerPixel bytes per pixel, no padding.
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& pixels, int width, int height, int bytesPerPixel);
