// TGA pictures for texture creation: decoded with the OpenGL pixel format they
// upload with. A file we don't read is refused with a line on standard output
// and a checkerboard in the bound texture.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/TgaDecode.h"
#include "viewer/texture/TextureBudget.h"

class GameFiles;

// The file's header, then what its picture decoded to.
struct TgaImage : TgaHeader {
  int32_t bytesPerPixel = 0;  // pixel depth / 8
  int32_t imageSize = 0;      // width x height x bytes per pixel
  GLenum format = 0;          // GL_RGB (24-bit) or GL_RGBA (32-bit)
  // Red, green, blue (alpha); rows in file order (bottom row first for the
  // format's default origin); no padding.
  std::vector<uint8_t> pixels;
};

// The fallback picture's side, in pixels.
constexpr int TgaFallbackSize = 128;

// DecodeTga, and the picture's format on success. Touches no OpenGL state.
bool DecodeTga(const uint8_t* data, size_t size, TgaImage& image, std::string& refusal);

// Reads and decodes the file at path through files (caches of this call alone
// when null). On failure writes "<message> - <path>" to standard output, puts
// the checkerboard into the texture bound to GL_TEXTURE_2D, describes it in
// image and returns false. A picture the budget (when given) has no room for
// gets the checkerboard too, with the budget's one message instead of a line of
// its own; one that decodes is charged for the texture it makes.
// When an archive holds the file encrypted in a way we can't read, encryptedIn
// (if given) gets that archive's path; a file missing, unreadable or refused
// gets its reason in failure (if given).
bool LoadTga(const char* path, TgaImage& image, TextureBudget* budget = nullptr, GameFiles* files = nullptr,
             std::string* encryptedIn = nullptr, std::string* failure = nullptr);

// The failure way of LoadTga, for callers that can't even try to open the file.
bool FailTga(const char* message, const char* path, TgaImage& image);

// 128 x 128 luminance: 16 x 16 squares, white at row 0, column 0.
std::vector<uint8_t> TgaCheckerboard();
