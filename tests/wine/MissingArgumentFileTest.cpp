// The Windows viewers under Wine, started where no torlund.arg is: the error box
// a Windows user meets, and a clean end once it is answered.
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/support/wine/WineHarness.h"

namespace {

class MissingArgumentFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingArgumentFileTest, ShowsCantOpenInAnErrorBoxAndEndsWithZero) {
  SKIP_WITHOUT_WINDOWS_PROGRAMS();
  XServer x(1024, 768);
  ASSERT_TRUE(x.Ready());
  TempDir work;
  // torlund.arg beside the program is not looked at: only the current directory counts.
  WineProcess viewer(x, WindowsBinDir() + "/" + GetParam(), work.Path());
  Window box = x.FindWindow("Error", 60000);
  ASSERT_NE(box, 0u) << viewer.Output();
  x.Focus(box);
  x.TapKey("Return");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(30000, exitCode)) << viewer.Output();
  EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(BothViewers, MissingArgumentFileTest, ::testing::Values("Morvic.exe", "MorvicX.exe"));

}  // namespace
