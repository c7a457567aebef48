// The texture type comes from the name's last three characters, case and all;
// an unknown one is reported and nothing else happens.
#include <gtest/gtest.h>

#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/texture/CreateTexture.h"

namespace {

class BmpTgaTextureType : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
  }
};

TEST_F(BmpTgaTextureType, UnknownEndingsShowTheMessageAndLeaveAlphaBlendAlone) {
  for (const char* name : {"wall.Bmp", "wall.bMP", "wall.Tga", "wall.png", "mp", "", "wall.bmp ", "tga\\x"}) {
    SCOPED_TRACE(name);
    ResetFake();
    bool alphaBlend = true;
    EXPECT_FALSE(CreateTexture("game", name, 1, &alphaBlend));
    EXPECT_TRUE(alphaBlend);
    ASSERT_EQ(Fake().messageBoxes.size(), 1u);
    EXPECT_EQ(Fake().messageBoxes[0].text, "Unknown texture type");
    EXPECT_EQ(Fake().messageBoxes[0].caption, "Error");
    EXPECT_EQ(Fake().messageBoxes[0].buttons, MessageBoxButtons::Ok);
    EXPECT_EQ(Fake().messageBoxes[0].icon, MessageBoxIcon::None);
  }
}

TEST_F(BmpTgaTextureType, UnknownEndingWithoutAlphaBlendFlag) {
  EXPECT_FALSE(CreateTexture("game", "x.jpg", 1, nullptr));
  EXPECT_EQ(Fake().messageBoxes.size(), 1u);
}

}  // namespace
