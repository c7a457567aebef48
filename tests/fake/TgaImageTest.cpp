// TGA pictures as texture creation gets them: the channel order with the
// OpenGL format they upload with, and what a file that can't be read leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/writers/ImageWriters.h"
#include "viewer/texture/TgaImage.h"

namespace {

using Bytes = std::vector<uint8_t>;

TgaHeader Header(uint8_t type, int16_t width, int16_t height, uint8_t depth) {
  TgaHeader header;
  header.imageType = type;
  header.width = width;
  header.height = height;
  header.pixelDepth = depth;
  return header;
}

struct Decoded {
  bool ok = false;
  TgaImage image;
  std::string refusal;
};

Decoded Decode(const Bytes& file) {
  Decoded result;
  result.ok = DecodeTga(file.data(), file.size(), result.image, result.refusal);
  return result;
}

TEST(TgaImageDecode, UncompressedSwapsBlueAndRedAndKeepsAlpha) {
  Decoded d = Decode(MakeTgaRaw(Header(2, 2, 1, 32), {10, 20, 30, 40, 1, 2, 3, 4}));
  ASSERT_TRUE(d.ok) << d.refusal;
  EXPECT_EQ(d.image.pixels, (Bytes{30, 20, 10, 40, 3, 2, 1, 4}));
  EXPECT_EQ(d.image.format, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(d.image.bytesPerPixel, 4);
  EXPECT_EQ(d.image.imageSize, 8);
}

TEST(TgaImageDecode, UncompressedRowsComeAsStored) {
  // 24-bit, 2 x 2: the file's first row is delivered first, whatever the origin bits say.
  for (uint8_t descriptor : {0x00, 0x20}) {
    TgaHeader header = Header(2, 2, 2, 24);
    header.imageDescriptor = descriptor;
    Decoded d = Decode(MakeTgaRaw(header, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    ASSERT_TRUE(d.ok) << d.refusal;
    EXPECT_EQ(d.image.pixels, (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
    EXPECT_EQ(d.image.format, static_cast<GLenum>(GL_RGB));
  }
}

TEST(TgaImageDecode, RunLength32BitKeepsAlpha) {
  Decoded d = Decode(MakeTgaRaw(Header(10, 3, 1, 32), {0x81, 10, 20, 30, 40, 0x00, 1, 2, 3, 4}));
  ASSERT_TRUE(d.ok) << d.refusal;
  EXPECT_EQ(d.image.pixels, (Bytes{30, 20, 10, 40, 30, 20, 10, 40, 3, 2, 1, 4}));
  EXPECT_EQ(d.image.format, static_cast<GLenum>(GL_RGBA));
}

TEST(TgaLoad, MissingFileReportsAndDescribesTheCheckerboard) {
  TgaImage image;
  testing::internal::CaptureStdout();
  bool loaded = LoadTga("no\\such\\folder\\picture.tga", image);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(loaded);
  EXPECT_EQ(out, "File not found - no\\such\\folder\\picture.tga\n");
  EXPECT_EQ(image.imageType, 3);
  EXPECT_EQ(image.width, 128);
  EXPECT_EQ(image.height, 128);
  EXPECT_EQ(image.pixelDepth, 8);
  EXPECT_EQ(image.bytesPerPixel, 1);
  EXPECT_EQ(image.imageSize, 16384);
  EXPECT_TRUE(image.pixels.empty());
}

TEST(TgaLoad, CheckerboardHasSixteenPixelSquaresWhiteAtTheCorner) {
  std::vector<uint8_t> board = TgaCheckerboard();
  ASSERT_EQ(board.size(), 128u * 128u);
  auto at = [&](int row, int column) { return board[row * 128 + column]; };
  EXPECT_EQ(at(0, 0), 255);
  EXPECT_EQ(at(15, 15), 255);
  EXPECT_EQ(at(0, 16), 0);
  EXPECT_EQ(at(16, 0), 0);
  EXPECT_EQ(at(16, 16), 255);
  EXPECT_EQ(at(127, 0), 0);
  EXPECT_EQ(at(127, 127), 255);
}

}  // namespace
