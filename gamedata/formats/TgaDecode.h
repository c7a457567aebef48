// Truevision TGA pictures: uncompressed (type 2) and run-length (type 10)
// true-colour at 24 and 32 bits per pixel; every other kind is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TgaPicture {
  // The 18-byte file header, in file order.
  uint8_t idLength = 0;
  uint8_t colorMapType = 0;
  uint8_t imageType = 0;
  uint16_t colorMapFirstEntry = 0;
  uint16_t colorMapLength = 0;
  uint8_t colorMapEntrySize = 0;
  int16_t xOrigin = 0;
  int16_t yOrigin = 0;
  int16_t width = 0;
  int16_t height = 0;
  uint8_t pixelDepth = 0;
  uint8_t imageDescriptor = 0;

  int32_t bytesPerPixel = 0;  // pixel depth / 8
  int32_t imageSize = 0;      // width x height x bytes per pixel
  // Red, green, blue (alpha); rows in file order (bottom row first for the
  // format's default origin); no padding.
  std::vector<uint8_t> pixels;
};

// Decodes TGA bytes into picture. False with the refusal's message when the
// picture is of a kind we don't read; its pixels are then empty.
bool DecodeTga(const uint8_t* data, size_t size, TgaPicture& picture, std::string& refusal);

// The pixels DecodeTga would make of these bytes, from the header alone; 0 for
// a picture it refuses.
uint64_t TgaPixelCount(const uint8_t* data, size_t size);
