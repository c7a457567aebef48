// JPEG decoding of the water's pictures: a generated picture comes back top row
// first with colours near those written; a file cut short, or anything that is
// not a JPEG of a sensible size, gives none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gamedata/formats/JpegDecode.h"
#include "gamedata/writers/ImageWriters.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 16 x 8: the top half red, the bottom half blue, so the row order shows.
constexpr int Width = 16, Height = 8;
Bytes HalvesPicture() {
  Bytes rgb;
  for (int row = 0; row < Height; ++row)
    for (int column = 0; column < Width; ++column) {
      bool top = row < Height / 2;
      rgb.insert(rgb.end(), {static_cast<uint8_t>(top ? 220 : 20), 30, static_cast<uint8_t>(top ? 40 : 210)});
    }
  return rgb;
}

std::optional<DecodedPicture> Decode(const Bytes& file) { return DecodeJpegImage(file.data(), file.size()); }

// JPEG is lossy: a plain area comes back within a few steps of its colour.
void ExpectNear(const DecodedPicture& image, int column, int row, int r, int g, int b) {
  size_t i = (static_cast<size_t>(row) * image.width + column) * 3;
  EXPECT_NEAR(image.pixels[i], r, 12) << column << "," << row;
  EXPECT_NEAR(image.pixels[i + 1], g, 12) << column << "," << row;
  EXPECT_NEAR(image.pixels[i + 2], b, 12) << column << "," << row;
}

TEST(JpegDecode, AGeneratedPictureComesBackTopRowFirst) {
  Bytes file = MakeJpeg(Width, Height, HalvesPicture());
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(JpegPixelCount(file.data(), file.size()), static_cast<uint64_t>(Width * Height));
  std::optional<DecodedPicture> image = Decode(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, Width);
  EXPECT_EQ(image->height, Height);
  ASSERT_EQ(image->pixels.size(), static_cast<size_t>(Width * Height * 3));
  ExpectNear(*image, 8, 1, 220, 30, 40);
  ExpectNear(*image, 8, 6, 20, 30, 210);
}

TEST(JpegDecode, AFileCutShortAnywhereGivesNothing) {
  Bytes file = MakeJpeg(Width, Height, HalvesPicture());
  ASSERT_GT(file.size(), 100u);
  for (size_t size : {size_t{0}, size_t{1}, size_t{2}, size_t{20}, file.size() / 2, file.size() - 3, file.size() - 1}) {
    Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(Decode(cut)) << "cut to " << size << " of " << file.size() << " bytes";
  }
  EXPECT_FALSE(DecodeJpegImage(nullptr, 0));
}

TEST(JpegDecode, PaddingAfterTheEndMarkerIsAccepted) {
  Bytes file = MakeJpeg(Width, Height, HalvesPicture());
  file.insert(file.end(), 16, 0);
  EXPECT_TRUE(Decode(file));
}

TEST(JpegDecode, OtherFilesAndHugeHeadersGiveNothing) {
  Bytes bmp = MakeBmp24(Width, Height, HalvesPicture());
  EXPECT_FALSE(Decode(bmp));
  EXPECT_EQ(JpegPixelCount(bmp.data(), bmp.size()), 0u);

  // The frame header's height and width (big-endian, after the marker, length and precision) made 65,535 x 65,535.
  Bytes file = MakeJpeg(Width, Height, HalvesPicture());
  size_t frame = 2;
  while (frame + 9 < file.size() && !(file[frame] == 0xFF && file[frame + 1] == 0xC0)) ++frame;
  ASSERT_LT(frame + 9, file.size()) << "no baseline frame header";
  for (size_t i = frame + 5; i < frame + 9; ++i) file[i] = 0xFF;
  EXPECT_EQ(JpegPixelCount(file.data(), file.size()), 0u);
  EXPECT_FALSE(Decode(file));

  // A Huffman table whose code counts add up to more than 256 symbols (the decoder
  // would write them past its table) is refused before decoding.
  Bytes counts = MakeJpeg(Width, Height, HalvesPicture());
  size_t table = 2;
  while (table + 20 < counts.size() && !(counts[table] == 0xFF && counts[table + 1] == 0xC4)) ++table;
  ASSERT_LT(table + 20, counts.size()) << "no Huffman table";
  for (size_t i = table + 5; i < table + 21; ++i) counts[i] = 0x20;  // 16 x 32 = 512 symbols
  EXPECT_EQ(JpegPixelCount(counts.data(), counts.size()), 0u);
  EXPECT_FALSE(Decode(counts));

  // Noise after a JPEG's first bytes never reads outside the buffer (the sanitizer build checks that).
  std::srand(19);
  for (int round = 0; round < 50; ++round) {
    Bytes noise = MakeJpeg(Width, Height, HalvesPicture());
    for (size_t i = 2 + static_cast<size_t>(std::rand()) % 40; i < noise.size(); i += 1 + std::rand() % 7)
      noise[i] = static_cast<uint8_t>(std::rand());
    Decode(noise);
  }
}

// A scan that runs out of bits before its blocks do (bytes taken out of it, as the
// fuzzer found) is decoded to the end of the buffer and no further.
TEST(JpegDecode, AScanShortOfBitsStaysInsideTheBuffer) {
  const Bytes whole = MakeJpeg(Width, Height, HalvesPicture());
  size_t scan = 2;
  while (scan + 1 < whole.size() && !(whole[scan] == 0xFF && whole[scan + 1] == 0xDA)) ++scan;
  ASSERT_LT(scan + 1, whole.size()) << "no scan";
  for (size_t from = scan + 14; from + 8 < whole.size(); from += 7) {
    Bytes damaged = whole;
    damaged.erase(damaged.begin() + static_cast<long>(from), damaged.end() - 2);  // keep the end marker
    Decode(damaged);
  }
}

}  // namespace
