#include <climits>
#include <cstring>
#include <memory>

#include "gamedata/ByteCursor.h"
#include "gamedata/GameLimits.h"
#include "gamedata/formats/BitmapDecode.h"

// stb_image's BMP decoder, compiled into this file alone: static, so it can't
// clash with another copy of stb_image in the same program (the tests link one).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

// The smallest BMP pixel, one bit, makes 8 pixels per byte: a header that
// claims more pixels than that lies about its size.
constexpr uint64_t MaxPixelsPerByte = 8;

// The pixels the header claims, checked before the decoder sizes its buffers by
// them; 0 when they are not acceptable.
uint64_t AcceptablePixels(const uint8_t* data, size_t size) {
  if (!data) return 0;
  ByteCursor cursor(data, size);
  if (cursor.ReadUInt8() != 'B' || cursor.ReadUInt8() != 'M') return 0;
  cursor.Seek(14);
  uint32_t headerSize = cursor.ReadUInt32();
  int64_t width, height;
  if (headerSize == 12) {  // OS/2 BITMAPCOREHEADER: unsigned 16-bit sides
    width = cursor.ReadUInt16();
    height = cursor.ReadUInt16();
  } else {
    width = cursor.ReadInt32();
    height = cursor.ReadInt32();
    if (height == INT32_MIN) return 0;  // has no positive counterpart
    if (height < 0) height = -height;       // stored top-down
  }
  if (width <= 0 || height <= 0) return 0;
  uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  return pixels <= MaxBitmapPixels && pixels <= MaxPixelsPerByte * size ? pixels : 0;
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

std::optional<DecodedPicture> DecodeBitmapImage(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(INT_MAX) || AcceptablePixels(data, size) == 0) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, StbFree> decoded(
      stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 3));
  if (!decoded || width <= 0 || height <= 0) return std::nullopt;

  // The decoder hands over the top row first; a bitmap loader's rows start at the bottom.
  DecodedPicture image;
  image.width = width;
  image.height = height;
  image.bytesPerPixel = 3;
  size_t rowBytes = static_cast<size_t>(width) * 3;
  image.pixels.resize(rowBytes * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row)
    std::memcpy(&image.pixels[static_cast<size_t>(height - 1 - row) * rowBytes],
                decoded.get() + static_cast<size_t>(row) * rowBytes, rowBytes);
  return image;
}

uint64_t BitmapPixelCount(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(INT_MAX)) return 0;
  return AcceptablePixels(data, size);
}
