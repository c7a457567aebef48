// TGA decoding: run-length packets, the refusal table, files that end early,
// and the size a header claims, read before anything is decoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/formats/TgaDecode.h"
#include "gamedata/writers/ImageWriters.h"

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
  TgaHeader header;
  DecodedPicture image;
  std::string refusal;
};

Decoded Decode(const Bytes& file) {
  Decoded result;
  result.ok = DecodeTga(file.data(), file.size(), result.header, result.image, result.refusal);
  return result;
}

TEST(TgaDecode, RunLengthPackets) {
  struct Case {
    const char* what;
    int16_t width, height;
    Bytes packets;
    Bytes expected;
  };
  const Case cases[] = {
      {"run packet 0x83 gives four equal pixels", 4, 1, {0x83, 1, 2, 3}, {3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1}},
      {"raw packet 0x01 gives two pixels in turn", 2, 1, {0x01, 1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}},
      {"a run crosses the end of a row", 2, 2, {0x00, 1, 1, 1, 0x82, 7, 8, 9},
       {1, 1, 1, 9, 8, 7, 9, 8, 7, 9, 8, 7}},
      {"a run longer than the picture stops at its end", 2, 1, {0xFF, 4, 5, 6}, {6, 5, 4, 6, 5, 4}},
      {"a raw packet longer than the picture stops at its end", 1, 1, {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Decoded d = Decode(MakeTgaRaw(Header(10, c.width, c.height, 24), c.packets));
    ASSERT_TRUE(d.ok) << d.refusal;
    EXPECT_EQ(d.image.pixels, c.expected);
  }
}

TEST(TgaDecode, FileCutShortStillGivesTheWholePicture) {
  struct Case {
    const char* what;
    uint8_t type;
    int16_t width;
    Bytes body;
    Bytes expected;
  };
  const Case cases[] = {
      {"uncompressed: missing bytes are zero", 2, 3, {1, 2, 3, 4}, {3, 2, 1, 0, 0, 4, 0, 0, 0}},
      {"run-length: the file ends between packets", 10, 3, {0x80, 1, 2, 3}, {3, 2, 1, 0, 0, 0, 0, 0, 0}},
      {"run-length: a run packet's pixel is cut", 10, 3, {0x82, 1, 2}, {0, 2, 1, 0, 2, 1, 0, 2, 1}},
      {"run-length: a raw packet repeats its last pixel", 10, 3, {0x02, 1, 2, 3}, {3, 2, 1, 3, 2, 1, 3, 2, 1}},
      {"run-length: a raw packet with no pixel at all", 10, 3, {0x80, 1, 2, 3, 0x01},
       {3, 2, 1, 0, 0, 0, 0, 0, 0}},
      {"run-length: nothing after the header", 10, 3, {}, Bytes(9, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Decoded d = Decode(MakeTgaRaw(Header(c.type, c.width, 1, 24), c.body));
    ASSERT_TRUE(d.ok) << d.refusal;
    EXPECT_EQ(d.image.pixels, c.expected);
  }
}

TEST(TgaDecode, Refusals) {
  struct Case {
    TgaHeader header;
    const char* message;
  };
  TgaHeader withId = Header(2, 2, 2, 24);
  withId.idLength = 4;
  TgaHeader withColourMap = Header(2, 2, 2, 24);
  withColourMap.colorMapType = 1;
  withColourMap.colorMapLength = 2;
  withColourMap.colorMapEntrySize = 24;
  const Case cases[] = {
      {Header(2, 2, 2, 16), "Unsupported RGB format"},
      {Header(2, 2, 2, 8), "Unsupported RGB format"},
      {Header(10, 2, 2, 16), "Unsupported compressed RGB format"},
      {Header(3, 2, 2, 8), "Must be LUMINANCE or ALPHA greyscale"},
      {Header(1, 2, 2, 8), "8-bit colour no longer supported"},
      {Header(9, 2, 2, 8), "8-bit colour no longer supported"},
      {Header(0, 2, 2, 24), "Unsupported image type"},
      {Header(11, 2, 2, 24), "Unsupported image type"},
      {withId, "Image ID or colour map not supported"},
      {withColourMap, "Image ID or colour map not supported"},
      {Header(2, 0, 2, 24), "Invalid image size"},
      {Header(10, 2, -1, 32), "Invalid image size"},
      {Header(2, 32767, 32767, 32), "Image too large"},
      {Header(10, 32767, 32767, 24), "Image too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Decoded d = Decode(MakeTgaRaw(c.header, Bytes(64, 0x55)));
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.refusal, c.message);
    EXPECT_TRUE(d.image.pixels.empty());
  }
}

TEST(TgaDecode, HeaderCutShortReadsZerosForWhatIsMissing) {
  Bytes full = MakeTga(1, 1, 24, {1, 2, 3});
  // Up to the pixel depth some field the picture needs reads 0 and refuses it;
  // without only the descriptor it is a black pixel.
  for (size_t length = 0; length < 17; ++length) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(Decode(Bytes(full.begin(), full.begin() + length)).ok);
  }
  Decoded d = Decode(Bytes(full.begin(), full.begin() + 17));
  ASSERT_TRUE(d.ok) << d.refusal;
  EXPECT_EQ(d.image.pixels, (Bytes{0, 0, 0}));
}

TEST(TgaPixelCount, WhatTheHeaderClaimsForPicturesWeDecodeOnly) {
  struct Case {
    const char* what;
    TgaHeader header;
    uint64_t pixels;
  };
  TgaHeader withId = Header(2, 2, 2, 24);
  withId.idLength = 4;
  const Case cases[] = {
      {"4096 x 4096 at 32 bits, whatever the file holds", Header(2, 4096, 4096, 32), 4096u * 4096u},
      {"run-length at 24 bits", Header(10, 300, 7, 24), 2100},
      {"a kind we refuse", Header(3, 64, 64, 8), 0},
      {"an image ID we don't skip", withId, 0},
      {"no width", Header(2, 0, 64, 24), 0},
      {"larger than we decode", Header(2, 32767, 32767, 32), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = MakeTgaRaw(c.header, {1, 2, 3, 4});
    EXPECT_EQ(TgaPixelCount(file.data(), file.size()), c.pixels);
  }
  EXPECT_EQ(TgaPixelCount(nullptr, 0), 0u);
}

}  // namespace
