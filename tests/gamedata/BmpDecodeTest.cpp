// BMP decoding: every variant the game's textures use comes out as 24-bit rows,
// bottom row first; what can't be decoded gives none. Which pixels the colour key drops.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/formats/BitmapDecode.h"
#include "gamedata/formats/TexturePixels.h"
#include "gamedata/writers/ImageWriters.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 5 x 3 (rows of 15 bytes: padded in the file), at most 15 colours.
constexpr int Width = 5, Height = 3;
Bytes Picture() {
  Bytes rgb;
  for (int i = 0; i < Width * Height; ++i) {
    rgb.push_back(static_cast<uint8_t>(17 * i));
    rgb.push_back(static_cast<uint8_t>(255 - 9 * i));
    rgb.push_back(static_cast<uint8_t>(i % 2 ? 254 : 3 * i));
  }
  return rgb;
}

Bytes BottomRowFirst(const Bytes& topRowFirst, int width, int height) {
  Bytes out;
  for (int row = height - 1; row >= 0; --row)
    out.insert(out.end(), topRowFirst.begin() + row * width * 3, topRowFirst.begin() + (row + 1) * width * 3);
  return out;
}

std::optional<DecodedPicture> Decode(const Bytes& file) { return DecodeBitmapImage(file.data(), file.size()); }

void PutInt32(Bytes& file, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

TEST(BmpDecode, EveryStoredVariantGivesTheSameBottomUpRows) {
  struct Case {
    const char* what;
    Bytes file;
  };
  const Bytes rgb = Picture();
  const Case cases[] = {
      {"8-bit bottom-up", MakeBmp8(Width, Height, rgb)},
      {"8-bit top-down", MakeBmp8(Width, Height, rgb, true)},
      {"24-bit bottom-up", MakeBmp24(Width, Height, rgb)},
      {"24-bit top-down", MakeBmp24(Width, Height, rgb, true)},
      {"32-bit bottom-up", MakeBmp32(Width, Height, rgb)},
      {"32-bit top-down, fourth byte set", MakeBmp32(Width, Height, rgb, true, 0x80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<DecodedPicture> image = Decode(c.file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, Width);
    EXPECT_EQ(image->height, Height);
    EXPECT_EQ(image->pixels, BottomRowFirst(rgb, Width, Height));
  }
}

TEST(BmpDecode, RunLengthEncodedIsNotDecoded) {
  // The decoder we use has no RLE8; such a texture falls back to "blank.bmp".
  EXPECT_FALSE(Decode(MakeBmp8Rle(Width, Height, Picture())));
}

TEST(BmpDecode, CutShortPixelsComeOutBlack) {
  Bytes rgb(2 * 2 * 3, 200);
  Bytes file = MakeBmp24(2, 2, rgb);
  file.resize(file.size() - 8);  // the top row (6 bytes and padding) is gone
  std::optional<DecodedPicture> image = Decode(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (Bytes{200, 200, 200, 200, 200, 200, 0, 0, 0, 0, 0, 0}));
}

TEST(BmpDecode, HostileOrBrokenFilesGiveNone) {
  const Bytes good = MakeBmp24(2, 2, Bytes(12, 7));
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  const Case cases[] = {
      {"empty", [](Bytes& f) { f.clear(); }},
      {"header only half there", [](Bytes& f) { f.resize(20); }},
      {"not BM", [](Bytes& f) { f[0] = 'X'; }},
      {"unknown header size", [](Bytes& f) { PutInt32(f, 14, 41); }},
      {"width 0", [](Bytes& f) { PutInt32(f, 18, 0); }},
      {"negative width", [](Bytes& f) { PutInt32(f, 18, -2); }},
      {"height with no positive counterpart", [](Bytes& f) { PutInt32(f, 22, INT_MIN); }},
      {"far more pixels than bytes", [](Bytes& f) { PutInt32(f, 18, 30000), PutInt32(f, 22, 30000); }},
      {"top-down giant", [](Bytes& f) { PutInt32(f, 18, 1 << 20), PutInt32(f, 22, -(1 << 20)); }},
      {"unknown compression", [](Bytes& f) { PutInt32(f, 30, 9); }},
      {"bit depth 7", [](Bytes& f) { f[28] = 7; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = good;
    c.spoil(file);
    EXPECT_FALSE(Decode(file));
  }
}

TEST(BmpPixelCount, WhatTheHeaderClaimsWhenTheDecoderWouldTryIt) {
  Bytes good = MakeBmp24(Width, Height, Picture());
  EXPECT_EQ(BitmapPixelCount(good.data(), good.size()), static_cast<uint64_t>(Width * Height));
  Bytes topDown = MakeBmp24(Width, Height, Picture(), true);
  EXPECT_EQ(BitmapPixelCount(topDown.data(), topDown.size()), static_cast<uint64_t>(Width * Height));
  // More pixels than a file of this size can hold at one bit each.
  Bytes lying = good;
  PutInt32(lying, 18, 100000);
  EXPECT_EQ(BitmapPixelCount(lying.data(), lying.size()), 0u);
  EXPECT_EQ(BitmapPixelCount(good.data(), 10), 0u);
  EXPECT_EQ(BitmapPixelCount(nullptr, 0), 0u);
}

TEST(BmpColourKey, OnlyMagentaWithZeroGreenAndNearFullRedAndBlueIsKeyed) {
  struct Case {
    uint8_t r, g, b, alpha;
  };
  const Case cases[] = {
      {255, 0, 255, 0}, {254, 0, 254, 0}, {255, 0, 254, 0}, {254, 0, 255, 0},
      {255, 1, 255, 255}, {253, 0, 255, 255}, {255, 0, 253, 255}, {0, 0, 0, 255},
  };
  DecodedPicture image;
  image.width = static_cast<int32_t>(std::size(cases));
  image.height = 1;
  image.bytesPerPixel = 3;
  for (const Case& c : cases) image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b});
  Bytes rgba = KeyedRgbaTopRowFirst(image);
  ASSERT_EQ(rgba.size(), std::size(cases) * 4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
    EXPECT_EQ(rgba[4 * i + 3], c.alpha);
    if (c.alpha == 0) continue;  // a keyed pixel takes its neighbours' colour (KeyedColoursTest)
    EXPECT_EQ(rgba[4 * i], c.r);
    EXPECT_EQ(rgba[4 * i + 1], c.g);
    EXPECT_EQ(rgba[4 * i + 2], c.b);
  }
}

TEST(BmpColourKey, ConversionPutsTheTopRowFirst) {
  DecodedPicture image;
  image.width = 1;
  image.height = 2;
  image.bytesPerPixel = 3;
  image.pixels = {1, 2, 3, 4, 5, 6};  // bottom row, then top row
  EXPECT_EQ(KeyedRgbaTopRowFirst(image), (Bytes{4, 5, 6, 255, 1, 2, 3, 255}));
}

}  // namespace
