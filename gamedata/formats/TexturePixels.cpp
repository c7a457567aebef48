#include "gamedata/formats/TexturePixels.h"

#include <cstring>

#include "gamedata/formats/KeyedColours.h"

bool IsColourKey(uint8_t red, uint8_t green, uint8_t blue) { return green == 0 && red >= 254 && blue >= 254; }

std::vector<uint8_t> KeyedRgbaTopRowFirst(const DecodedPicture& image) {
  if (image.width <= 0 || image.height <= 0 || image.bytesPerPixel != 3) return {};
  const size_t width = static_cast<size_t>(image.width), height = static_cast<size_t>(image.height);
  if (image.pixels.size() < width * height * 3) return {};
  std::vector<uint8_t> rgba(width * height * 4);
  for (size_t row = 0; row < height; ++row) {
    const size_t stored = image.topRowFirst ? row : height - 1 - row;
    const uint8_t* in = &image.pixels[stored * width * 3];
    uint8_t* out = &rgba[row * width * 4];
    for (size_t x = 0; x < width; ++x, in += 3, out += 4) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = IsColourKey(in[0], in[1], in[2]) ? 0 : 255;
    }
  }
  FillKeyedColours(rgba, width, height);
  return rgba;
}

std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& pixels, int width, int height, int bytesPerPixel) {
  if (width <= 0 || height <= 0 || bytesPerPixel <= 0) return {};
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
  const size_t rows = static_cast<size_t>(height);
  if (pixels.size() < rowBytes * rows) return {};
  std::vector<uint8_t> flipped(rowBytes * rows);
  for (size_t row = 0; row < rows; ++row)
    std::memcpy(&flipped[row * rowBytes], &pixels[(rows - 1 - row) * rowBytes], rowBytes);
  return flipped;
}
