// A decoded picture, whatever file it came from (BMP, TGA, JPEG).
#pragma once

#include <cstdint>
#include <vector>

struct DecodedPicture {
  int32_t width = 0;
  int32_t height = 0;
  // 3: red, green, blue; 4: red, green, blue, alpha.
  int32_t bytesPerPixel = 0;
  // The rows' order as the pixels hold them: a bitmap loader hands them over
  // bottom row first, a JPEG decoder top row first, a TGA file as it stores them.
  bool topRowFirst = false;
  // width x height x bytesPerPixel bytes, no padding between rows.
  std::vector<uint8_t> pixels;
};
