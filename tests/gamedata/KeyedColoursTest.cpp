// Keyed texels keep alpha 0 but take the colour of the drawn texels around
// them, layer by layer, so filtering blends no magenta into the picture.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gamedata/formats/DecodedPicture.h"
#include "gamedata/formats/KeyedColours.h"
#include "gamedata/formats/TexturePixels.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rgb = std::array<int, 3>;

constexpr Rgb Key = {255, 0, 255}, Red = {240, 0, 0}, Green = {0, 240, 0}, Blue = {0, 0, 240};

// A bitmap of width x height from a colour per texel (the same from either end,
// so the order of its rows does not matter).
DecodedPicture Bitmap(int width, int height, const std::vector<Rgb>& texels) {
  DecodedPicture image;
  image.width = width;
  image.height = height;
  image.bytesPerPixel = 3;
  for (const Rgb& texel : texels)
    for (int channel : texel) image.pixels.push_back(static_cast<uint8_t>(channel));
  return image;
}

Rgb ColourAt(const Bytes& rgba, size_t texel) {
  return {rgba[4 * texel], rgba[4 * texel + 1], rgba[4 * texel + 2]};
}

TEST(KeyedColours, AKeyedBlockTakesItsNeighboursAverageFromTheEdgeInwards) {
  // 7 x 5: red columns on the left, blue on the right, green above and below a
  // keyed block of 3 x 3 in the middle. The block's ring takes the average of
  // its drawn neighbours, its centre the average of the ring.
  constexpr int Width = 7, Height = 5;
  std::vector<Rgb> texels;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      texels.push_back(x < 2 ? Red : x > 4 ? Blue : y == 0 || y == 4 ? Green : Key);
  const Bytes rgba = KeyedRgbaTopRowFirst(Bitmap(Width, Height, texels));
  ASSERT_EQ(rgba.size(), size_t{Width * Height * 4});

  struct Case {
    int x, y;
    Rgb colour;
  };
  const Case block[] = {
      {2, 1, {144, 96, 0}}, {3, 1, Green}, {4, 1, {0, 96, 144}},  // corners: three of one side, two greens
      {2, 2, Red},          {3, 2, {66, 108, 66}}, {4, 2, Blue},  // the centre: the ring's average
      {2, 3, {144, 96, 0}}, {3, 3, Green}, {4, 3, {0, 96, 144}},
  };
  for (const Case& c : block) {
    SCOPED_TRACE(testing::Message() << "texel " << c.x << "," << c.y);
    const size_t texel = static_cast<size_t>(c.y * Width + c.x);
    EXPECT_EQ(ColourAt(rgba, texel), c.colour);
    EXPECT_EQ(rgba[4 * texel + 3], 0);
  }
  // The drawn texels are as they were.
  for (size_t texel = 0; texel < texels.size(); ++texel) {
    if (texels[texel] == Key) continue;
    EXPECT_EQ(ColourAt(rgba, texel), texels[texel]) << "texel " << texel;
    EXPECT_EQ(rgba[4 * texel + 3], 255) << "texel " << texel;
  }
}

TEST(KeyedColours, EdgeCases) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<Rgb> texels;
    std::vector<Rgb> colours;  // after the key is applied
  };
  const Case cases[] = {
      // Textures repeat: the texel at the left edge sees the right edge too. Rounded to the nearest.
      {"wraps round the edges", 3, 1, {Key, {10, 20, 31}, {30, 60, 90}}, {{20, 40, 61}, {10, 20, 31}, {30, 60, 90}}},
      {"all keyed keeps its colours", 2, 2, {Key, {254, 0, 254}, Key, {254, 0, 254}},
       {Key, {254, 0, 254}, Key, {254, 0, 254}}},
      {"one texel", 1, 1, {Key}, {Key}},
      {"a side of two counts each neighbour once", 2, 1, {Key, {8, 16, 24}}, {{8, 16, 24}, {8, 16, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes rgba = KeyedRgbaTopRowFirst(Bitmap(c.width, c.height, c.texels));
    ASSERT_EQ(rgba.size(), c.texels.size() * 4);
    for (size_t texel = 0; texel < c.texels.size(); ++texel) EXPECT_EQ(ColourAt(rgba, texel), c.colours[texel]);
  }
}

TEST(KeyedColours, OneDrawnTexelColoursAWholeKeyedPicture) {
  // Layer after layer outwards, round the edges, until none is left.
  constexpr size_t Side = 64, Drawn = 17 * Side + 40;
  Bytes rgba(Side * Side * 4, 0);
  for (size_t texel = 0; texel < Side * Side; ++texel) rgba[4 * texel] = rgba[4 * texel + 2] = 255;
  rgba[4 * Drawn] = 17;
  rgba[4 * Drawn + 1] = 34;
  rgba[4 * Drawn + 2] = 51;
  rgba[4 * Drawn + 3] = 255;
  FillKeyedColours(rgba, Side, Side);
  size_t others = 0;
  for (size_t texel = 0; texel < Side * Side; ++texel) {
    others += ColourAt(rgba, texel) != Rgb{17, 34, 51};
    if (texel != Drawn) {
      EXPECT_EQ(rgba[4 * texel + 3], 0);
    }
  }
  EXPECT_EQ(others, 0u);
}

TEST(KeyedColours, ShortOrEmptyBuffersAreLeftAlone) {
  Bytes three(3 * 4, 0);  // fewer texels than 2 x 2
  three[3] = 255;
  const Bytes before = three;
  FillKeyedColours(three, 2, 2);
  EXPECT_EQ(three, before);
  Bytes none;
  FillKeyedColours(none, 0, 5);
  EXPECT_TRUE(none.empty());
}

}  // namespace
