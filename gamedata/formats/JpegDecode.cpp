#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gamedata/ByteCursor.h"
#include "gamedata/GameLimits.h"
#include "gamedata/formats/JpegDecode.h"

// stb_image's JPEG decoder, compiled into this file alone: static, so it can't
// clash with the BMP decoder's copy or another one in the same program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
// Zeroed allocations: the decoder keeps its four Huffman tables of each kind in
// one allocation and uses whichever a scan names, defined by the file or not; an
// undefined one left as malloc gives it sends its lookups out of the table. A
// zeroed one decodes to nothing in bounds.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

// How far from the end the end-of-image marker (FF D9) may lie: encoders end
// with it, some add a little padding after it. Entropy-coded data never holds
// FF D9, so a file cut inside its picture data has none there.
constexpr size_t EndMarkerReach = 64;

bool EndsWithinReach(const uint8_t* data, size_t size) {
  size_t from = size > EndMarkerReach ? size - EndMarkerReach : 0;
  for (size_t i = size; i >= from + 2; --i)
    if (data[i - 2] == 0xFF && data[i - 1] == 0xD9) return true;
  return false;
}

// The decoder trusts a Huffman table's sixteen code counts to add up to at most
// 256 symbols and writes that many into a table of 257: a hostile file would make
// it write past the table. It also reads on past a segment's stated length, and
// after anything it can't follow it scans on for the next marker, so every place
// it could take for a table (an FF, any fill bytes, C4) is checked as it would
// read it, bytes past the end counting as zero as they do there. Entropy-coded
// data never holds FF C4, so only a table's own bytes are looked at in a real file.
constexpr uint8_t HuffmanTableMarker = 0xC4;
constexpr int64_t MostHuffmanSymbols = 256;
// Real files hold a few table segments (progressive ones a dozen or two); more
// places that could be one than this make the file refused, which also bounds
// the checking's work.
constexpr int MostHuffmanSegments = 64;

bool HuffmanTablesFit(const uint8_t* data, size_t size) {
  ByteCursor cursor(data, size);
  auto next = [&cursor]() -> int64_t { return cursor.AtEnd() ? 0 : cursor.ReadUInt8(); };
  int segments = 0;
  for (size_t at = 0; at + 1 < size; ++at) {
    if (data[at] != 0xFF) continue;
    size_t marker = at + 1;
    while (marker < size && data[marker] == 0xFF) ++marker;
    if (marker >= size || data[marker] != HuffmanTableMarker) continue;
    if (++segments > MostHuffmanSegments) return false;
    cursor.Seek(marker + 1);
    const int64_t high = next();
    int64_t left = (high << 8 | next()) - 2;
    while (left > 0 && !cursor.AtEnd()) {
      next();  // class and number
      int64_t symbols = 0;
      for (int i = 0; i < 16; ++i) symbols += next();
      if (symbols > MostHuffmanSymbols) return false;
      cursor.Skip(static_cast<size_t>(symbols));
      left -= 17 + symbols;
    }
  }
  return true;
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

uint64_t JpegPixelCount(const uint8_t* data, size_t size) {
  if (!data || size < 4 || size > static_cast<size_t>(INT_MAX)) return 0;
  if (data[0] != 0xFF || data[1] != 0xD8 || !HuffmanTablesFit(data, size)) return 0;
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels)) return 0;
  if (width <= 0 || height <= 0) return 0;
  uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  return pixels <= MaxJpegPixels ? pixels : 0;
}

std::optional<DecodedPicture> DecodeJpegImage(const uint8_t* data, size_t size) {
  if (JpegPixelCount(data, size) == 0 || !EndsWithinReach(data, size)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, StbFree> decoded(
      stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 3));
  if (!decoded || width <= 0 || height <= 0) return std::nullopt;
  DecodedPicture image;
  image.width = width;
  image.height = height;
  image.bytesPerPixel = 3;
  image.topRowFirst = true;
  size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  image.pixels.assign(decoded.get(), decoded.get() + bytes);
  return image;
}
