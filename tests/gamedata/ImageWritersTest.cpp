// The picture writers turn a negative width or height into an empty file: the
// row arithmetic would otherwise start before the caller's pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/writers/ImageWriters.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ImageWriters, NegativeSizesGiveNoFile) {
  const Bytes pixels(64 * 4, 0x40);
  struct Writer {
    const char* what;
    std::function<Bytes(int, int)> write;
  };
  const std::vector<Writer> writers = {
      {"BMP 24-bit", [&](int w, int h) { return MakeBmp24(w, h, pixels); }},
      {"BMP 24-bit top-down", [&](int w, int h) { return MakeBmp24(w, h, pixels, true); }},
      {"BMP 32-bit", [&](int w, int h) { return MakeBmp32(w, h, pixels); }},
      {"BMP 8-bit", [&](int w, int h) { return MakeBmp8(w, h, pixels); }},
      {"BMP 8-bit RLE", [&](int w, int h) { return MakeBmp8Rle(w, h, pixels); }},
      {"TGA 24-bit", [&](int w, int h) { return MakeTga(w, h, 24, pixels); }},
      {"TGA 32-bit run-length", [&](int w, int h) { return MakeTga(w, h, 32, pixels, true); }},
  };
  const int sizes[][2] = {{-4, 4}, {4, -4}, {-1, -1}};
  for (const Writer& writer : writers) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::string(writer.what) + " " + std::to_string(size[0]) + "x" + std::to_string(size[1]));
      EXPECT_TRUE(writer.write(size[0], size[1]).empty());
    }
    // The same writer still writes a picture of a proper size.
    EXPECT_FALSE(writer.write(4, 4).empty()) << writer.what;
  }
}

}  // namespace
