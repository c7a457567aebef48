// A PNG or BMP a tool wrote, read back as 8-bit RGB rows from the top, for the
// tests that look at the pictures the tools write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PictureFile {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // empty when the file could not be read
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

PictureFile LoadPictureFile(const std::string& path);
