// An RGB picture in memory, top row first, and its PNG or BMP file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes

  Picture() = default;
  Picture(int widthIn, int heightIn, uint8_t fill)
      : width(widthIn), height(heightIn), rgb(static_cast<size_t>(widthIn) * heightIn * 3, fill) {}
  uint8_t* At(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// False when the file can't be written.
bool WritePng(const Picture& picture, const std::string& path);
// A 24-bit BMP, as the game's own pictures are stored.
bool WriteBmp(const Picture& picture, const std::string& path);
// BMP when path ends in .bmp (in any case), else PNG.
bool WritePicture(const Picture& picture, const std::string& path);
// The picture scaled to fit inside maxWidth x maxHeight keeping its shape, each
// new pixel the mean of the pixels it covers.
Picture ShrinkToFit(const Picture& picture, int maxWidth, int maxHeight);
