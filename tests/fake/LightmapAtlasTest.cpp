// Packing lightmap slices into atlas pages, without GL: where each slice lands, how
// big the pages are, and what a page holds.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gamedata/formats/LightmapSlice.h"
#include "viewer/map/GroundLightmaps.h"

namespace {

using Slice = std::array<uint8_t, 256>;

TEST(LightmapAtlas, PagesAndTheirHeights) {
  struct Case {
    size_t slices;
    size_t pages;
    int firstHeight, lastHeight;
  };
  const Case cases[] = {
      {0, 0, 8, 8},           {1, 1, 8, 8},        {256, 1, 8, 8},           {257, 1, 16, 16},
      {3 * 256, 1, 32, 32},   {65536, 1, 2048, 2048}, {65537, 2, 2048, 8}, {70000, 2, 2048, 256},  // 18 rows on the second page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slices);
    EXPECT_EQ(LightmapAtlas::PageCount(c.slices), c.pages);
    if (c.pages == 0) continue;
    EXPECT_EQ(LightmapAtlas::PageHeight(c.slices, 0), c.firstHeight);
    EXPECT_EQ(LightmapAtlas::PageHeight(c.slices, c.pages - 1), c.lastHeight);
  }
}

TEST(LightmapAtlas, SlicePlacesAndTheirInnerCorners) {
  struct Case {
    size_t slice, count;
    size_t page;
    float s0, t0, s1, t1;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 0, 8.0f / 2048, 1},
      {257, 300, 0, 8.0f / 2048, 0.5f, 16.0f / 2048, 1},
      {255, 300, 0, 2040.0f / 2048, 0, 1, 0.5f},
      {65536 + 256, 70000, 1, 0, 8.0f / 256, 8.0f / 2048, 16.0f / 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slice);
    LightmapAtlas::Place place = LightmapAtlas::PlaceOf(c.slice, c.count);
    EXPECT_EQ(place.page, c.page);
    EXPECT_FLOAT_EQ(place.s0, c.s0);
    EXPECT_FLOAT_EQ(place.t0, c.t0);
    EXPECT_FLOAT_EQ(place.s1, c.s1);
    EXPECT_FLOAT_EQ(place.t1, c.t1);
  }
  // Corner k of a surface: one texel in from each side, corner 1 across, corner 2 down.
  LightmapAtlas::Place place = LightmapAtlas::PlaceOf(257, 300);
  const float expected[4][2] = {{9, 9}, {15, 9}, {9, 15}, {15, 15}};  // texels of the page
  for (int k = 0; k < 4; ++k) {
    float s, t;
    LightmapAtlas::CornerCoordinate(place, k, s, t);
    EXPECT_FLOAT_EQ(s * 2048, expected[k][0]) << "corner " << k;
    EXPECT_FLOAT_EQ(t * 16, expected[k][1]) << "corner " << k;
  }
}

TEST(LightmapAtlas, PagePixelsHoldEachSliceWithItsLightInSixteenSteps) {
  std::vector<Slice> slices(258);
  for (size_t i = 0; i < slices.size(); ++i) slices[i].fill(static_cast<uint8_t>(i));
  slices[257][LightmapSlice::ShadowAt(7, 2)] = 9;
  slices[257][LightmapSlice::ColorAt(7, 2) + 1] = 0x3F;
  std::vector<uint8_t> shadow, color;
  LightmapAtlas::FillPage(slices, 0, shadow, color);
  ASSERT_EQ(shadow.size(), 2048u * 16);
  ASSERT_EQ(color.size(), 3u * 2048 * 16);
  // Slice 257 sits in the second row of slices, second column: texel (7, 2) at (15, 10).
  size_t texel = 10 * 2048 + 15;
  EXPECT_EQ(shadow[texel], 9);
  EXPECT_EQ(color[3 * texel], 0);  // 1 in 16 steps
  EXPECT_EQ(color[3 * texel + 1], 0x30);
  EXPECT_EQ(shadow[3 * 2048 + 8 * 5], 5);
  EXPECT_EQ(color[3 * (3 * 2048 + 8 * 200)], 192);  // 200 in 16 steps
  // Past the last slice: no shadow, no light.
  EXPECT_EQ(shadow[8 * 2048 + 8 * 2], 255);
  EXPECT_EQ(color[3 * (8 * 2048 + 8 * 2)], 0);
}

TEST(LightmapAtlas, WhatASliceChanges) {
  Slice white{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) white[LightmapSlice::ShadowAt(x, y)] = 255;
  Slice dimRing = white, faintLight = white, light = white;
  dimRing[LightmapSlice::ShadowAt(0, 5)] = 254;
  faintLight[LightmapSlice::ColorAt(4, 4) + 2] = 15;  // below the first step
  light[LightmapSlice::ColorAt(4, 4) + 2] = 16;
  EXPECT_FALSE(EffectOf(white).shadow);
  EXPECT_FALSE(EffectOf(white).color);
  EXPECT_TRUE(EffectOf(dimRing).shadow);
  EXPECT_FALSE(EffectOf(faintLight).color);
  EXPECT_TRUE(EffectOf(light).color);
  EXPECT_FALSE(EffectOf(light).shadow);
}

}  // namespace
