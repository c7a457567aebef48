// BMP textures read through the game-file layer, within the scene's budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/writers/ImageWriters.h"
#include "tests/support/TempDir.h"
#include "viewer/texture/BitmapImage.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(BmpLoad, ReadsThroughTheGameFileLayer) {
  TempDir dir;
  dir.Write("data/texture/sub/a.bmp", MakeBmp24(1, 1, {9, 8, 7}));
  std::optional<DecodedPicture> image = LoadBitmapImage((dir.Path() + "\\data\\texture\\sub\\a.bmp").c_str());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (Bytes{9, 8, 7}));
  EXPECT_FALSE(LoadBitmapImage((dir.Path() + "\\data\\texture\\missing.bmp").c_str()));
  EXPECT_FALSE(LoadBitmapImage(nullptr));
  EXPECT_FALSE(LoadBitmapImage(dir.Path().c_str()));  // a folder
}

TEST(BmpLoad, APicturePastTheBudgetLoadsAsAMissingOne) {
  TempDir dir;
  dir.Write("a.bmp", MakeBmp24(2, 2, Bytes(12, 9)));
  dir.Write("b.bmp", MakeBmp24(4, 4, Bytes(48, 7)));
  dir.Write("c.bmp", MakeBmp24(1, 1, {1, 2, 3}));
  // Room for making the first; what its texture keeps leaves too little for the second.
  TextureBudget budget(TextureMakingBytes(4, 3 + 3 + 4));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(LoadBitmapImage((dir / "a.bmp").c_str(), &budget));
  EXPECT_EQ(budget.Spent(), TextureKeptBytes(2, 2));
  EXPECT_FALSE(LoadBitmapImage((dir / "b.bmp").c_str(), &budget));
  EXPECT_TRUE(LoadBitmapImage((dir / "c.bmp").c_str(), &budget)) << "a smaller one after it fits";
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(budget.FirstRefused(), dir / "b.bmp");
  EXPECT_NE(messages.find(dir / "b.bmp"), std::string::npos) << messages;
}

}  // namespace
