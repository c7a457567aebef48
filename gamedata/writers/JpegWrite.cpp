#include <zlib.h>

#include <cstddef>
#include <cstdlib>

#include "gamedata/writers/ImageWriters.h"

// PNG's deflate by zlib at its fastest level rather than stb's own, which takes twice
// as long for files 7% smaller: an export writes every texture of a map in one go.
namespace {
unsigned char* DeflateForPng(unsigned char* data, int length, int* outLength, int) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (!out || compress2(out, &size, data, static_cast<uLong>(length), 1) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS DeflateForPng

// stb_image_write's JPEG and PNG encoders, compiled into this file alone.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (size > 0) out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> MakeJpeg(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst, int quality) {
  if (width <= 0 || height <= 0) return {};
  if (rgbTopRowFirst.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return {};
  std::vector<uint8_t> out;
  if (!stbi_write_jpg_to_func(Append, &out, width, height, 3, rgbTopRowFirst.data(), quality)) return {};
  return out;
}

std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint8_t>& rgbaTopRowFirst) {
  if (width <= 0 || height <= 0) return {};
  if (rgbaTopRowFirst.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return {};
  std::vector<uint8_t> out;
  if (!stbi_write_png_to_func(Append, &out, width, height, 4, rgbaTopRowFirst.data(), width * 4)) return {};
  return out;
}
