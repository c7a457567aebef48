// The textures of one scene share one budget: what fits is taken, and from the
// first texture that doesn't fit on none is made, with one message naming it.
#include <gtest/gtest.h>

#include <string>

#include "viewer/texture/TextureBudget.h"

namespace {

TEST(TextureBudget, TakesWhatFitsThenRefusesEverythingAfterTheFirstRefusal) {
  TextureBudget budget(1000);  // bytes: 250 pixels
  testing::internal::CaptureStderr();
  EXPECT_TRUE(budget.Take(100, "a.bmp"));
  EXPECT_TRUE(budget.Take(50, "b.bmp"));
  EXPECT_FALSE(budget.Take(101, "c.tga"));  // one pixel past what is left
  EXPECT_FALSE(budget.Take(1, "d.bmp"));    // would fit, but comes after
  std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(budget.Spent(), 600u);
  EXPECT_EQ(budget.FirstRefused(), "c.tga");
  EXPECT_NE(messages.find("c.tga"), std::string::npos) << messages;
  EXPECT_EQ(messages.find("d.bmp"), std::string::npos) << messages;
  EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one line: " << messages;
}

}  // namespace
