// Truevision TGA pictures: uncompressed (type 2) and run-length (type 10)
// true-colour at 24 and 32 bits per pixel. Everything else is refused with a
// line on standard output and a checkerboard in the bound texture.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GameFiles;

struct TgaImage {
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
  GLenum format = 0;          // GL_RGB (24-bit) or GL_RGBA (32-bit)
  // Red, green, blue (alpha); rows in file order (bottom row first for the
  // format's default origin); no padding.
  std::vector<uint8_t> pixels;
};

// The fallback picture's side, in pixels.
constexpr int TgaFallbackSize = 128;

// Decodes TGA bytes into image. False with the refusal's message when the
// picture is of a kind we don't read. Touches no OpenGL state.
bool DecodeTga(const uint8_t* data, size_t size, TgaImage& image, std::string& refusal);

// Reads and decodes the file at path through files (caches of this call alone
// when null). On failure writes "<message> - <path>" to standard output, puts
// the checkerboard into the texture bound to GL_TEXTURE_2D, describes it in
// image and returns false.
bool LoadTga(const char* path, TgaImage& image, GameFiles* files = nullptr);

// The failure way of LoadTga, for callers that can't even try to open the file.
bool FailTga(const char* message, const char* path, TgaImage& image);

// 128 x 128 luminance: 16 x 16 squares, white at row 0, column 0.
std::vector<uint8_t> TgaCheckerboard();
