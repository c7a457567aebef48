// Truevision TGA pictures: uncompressed (type 2) and run-length (type 10)
// true-colour at 24 and 32 bits per pixel; every other kind is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/formats/DecodedPicture.h"

// The 18-byte file header, in file order. Unless told otherwise, it describes
// an uncompressed 24-bit picture (what the writer makes of it).
struct TgaHeader {
  uint8_t idLength = 0;
  uint8_t colorMapType = 0;
  uint8_t imageType = 2;
  uint16_t colorMapFirstEntry = 0;
  uint16_t colorMapLength = 0;
  uint8_t colorMapEntrySize = 0;
  int16_t xOrigin = 0;
  int16_t yOrigin = 0;
  int16_t width = 0;
  int16_t height = 0;
  uint8_t pixelDepth = 24;
  uint8_t imageDescriptor = 0;
};

// Decodes TGA bytes: header gets the file's header, picture its pixels in red,
// green, blue (alpha) order with the rows as the file stores them (bottom row
// first unless the descriptor's bit 5 says otherwise). False with the refusal's
// message when the picture is of a kind we don't read; its pixels are then empty
// (the header is read all the same).
bool DecodeTga(const uint8_t* data, size_t size, TgaHeader& header, DecodedPicture& picture, std::string& refusal);

// The pixels DecodeTga would make of these bytes, from the header alone; 0 for
// a picture it refuses.
uint64_t TgaPixelCount(const uint8_t* data, size_t size);
