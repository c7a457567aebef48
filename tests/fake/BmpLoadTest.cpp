// BMP textures read through the game-file layer.
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/writers/ImageWriters.h"
#include "tests/support/TempDir.h"
#include "viewer/texture/BitmapImage.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(BmpLoad, ReadsThroughTheGameFileLayer) {
  TempDir dir;
  dir.Write("data/texture/sub/a.bmp", MakeBmp24(1, 1, {9, 8, 7}));
  std::optional<BitmapImage> image = LoadBitmapImage((dir.Path() + "\\data\\texture\\sub\\a.bmp").c_str());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (Bytes{9, 8, 7}));
  EXPECT_FALSE(LoadBitmapImage((dir.Path() + "\\data\\texture\\missing.bmp").c_str()));
  EXPECT_FALSE(LoadBitmapImage(nullptr));
  EXPECT_FALSE(LoadBitmapImage(dir.Path().c_str()));  // a folder
}

}  // namespace
