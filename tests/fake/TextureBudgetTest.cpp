// The textures of one scene share one budget: a picture is let through when its
// making fits what is left, charged for what its texture keeps, and one that
// doesn't fit is refused without stopping smaller ones after it; the first
// refused is named once.
#include <gtest/gtest.h>

#include <string>

#include "viewer/texture/TextureBudget.h"

namespace {

TEST(TextureBudget, LetsThroughWhatFitsAndNamesTheFirstRefusedOnce) {
  TextureBudget budget(1000);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(budget.Room(1000, "a.bmp"));  // all of it, while nothing is kept
  budget.Charge(600);
  EXPECT_TRUE(budget.Room(400, "b.bmp"));
  EXPECT_FALSE(budget.Room(401, "c.tga"));  // one byte past what is left
  EXPECT_FALSE(budget.Room(900, "d.tga"));
  EXPECT_TRUE(budget.Room(10, "e.bmp"));  // a small one after them still fits
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(budget.Spent(), 600u);
  EXPECT_EQ(budget.FirstRefused(), "c.tga");
  EXPECT_EQ(budget.Refused(), 2);
  EXPECT_NE(messages.find("c.tga"), std::string::npos) << messages;
  EXPECT_EQ(messages.find("d.tga"), std::string::npos) << messages;
  EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one line: " << messages;
}

// The mipmap builder scales each side to the power of two nearest in its two
// leading bits, and the driver keeps 10 bytes a texel of that.
TEST(TextureBudget, ChargesTheSidesTheMipmapBuilderScalesTo) {
  struct Case {
    int32_t width, height;
    uint64_t texels;
  };
  const Case cases[] = {
      {256, 256, 256 * 256},   {1, 1, 1},           {3, 5, 4 * 4},
      {3071, 64, 2048 * 64},   {3072, 64, 4096 * 64}, {4096, 4096, 4096ull * 4096},
      {100, 48, 128 * 64},     {0, 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(TextureKeptBytes(c.width, c.height), c.texels * 10);
  }
}

TEST(TextureBudget, MakingCountsTheCopiesAndWhatTheBuilderHoldsAndNeverWraps) {
  // A 4096 x 4096 picture at 32 bits, decoded and flipped: 8 bytes a pixel, then
  // up to 16/9 of its pixels at 13 bytes while the levels are made.
  const uint64_t pixels = 4096ull * 4096;
  EXPECT_EQ(TextureMakingBytes(pixels, 8), pixels * 8 + (pixels * 16 / 9 + 1) * 13);
  EXPECT_GE(TextureMakingBytes(pixels, 8), TextureKeptBytes(4096, 4096));
  EXPECT_EQ(TextureMakingBytes(UINT64_MAX / 2, 8), UINT64_MAX);
  TextureBudget budget;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(budget.Room(TextureMakingBytes(UINT64_MAX / 2, 8), "huge.tga"));
  testing::internal::GetCapturedStderr();
}

}  // namespace
