#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempDir.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/ArgumentFile.h"
#include "viewer/shell/ViewerState.h"

namespace {

struct ArgumentCase {
  const char* name;
  const char* contents;  // nullptr: no file at all
  bool ok;
  const char* message;   // the message box text, or nullptr for none
  const char* folder;
  int count;
  const char* firstEntry;
};

class ArgumentFileTest : public ::testing::TestWithParam<ArgumentCase> {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
  }
};

TEST_P(ArgumentFileTest, Reads) {
  const ArgumentCase& c = GetParam();
  TempDir dir;
  if (c.contents) dir.Write("torlund.arg", std::string(c.contents));
  ScopedCurrentDirectory current(dir.Path());

  EXPECT_EQ(ReadArgumentFile(), c.ok);
  if (c.message) {
    ASSERT_EQ(Fake().messageBoxes.size(), 1u);
    EXPECT_EQ(Fake().messageBoxes[0].text, c.message);
    EXPECT_EQ(Fake().messageBoxes[0].caption, "Error");
    EXPECT_EQ(Fake().messageBoxes[0].buttons, MessageBoxButtons::Ok);
    EXPECT_EQ(Fake().messageBoxes[0].icon, MessageBoxIcon::None);
  } else {
    EXPECT_TRUE(Fake().messageBoxes.empty());
  }
  if (c.folder) {
    EXPECT_STREQ(viewer.gameFolder, c.folder);
  }
  if (c.ok) {
    EXPECT_EQ(viewer.fileCount, c.count);
    EXPECT_STREQ(viewer.fileList[0], c.firstEntry);
  }
}

const char* const NoFile = "torlund.arg names no file to show (its second line is missing or empty)";

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentFileTest,
    ::testing::Values(
        ArgumentCase{"Missing", nullptr, false, "Can't open torlund.arg: No such file or directory", nullptr, 0, ""},
        ArgumentCase{"Empty", "", false, "Can't read torlund.arg", nullptr, 0, ""},
        ArgumentCase{"TwoLinesLf", "C:\\Game\\\nC:\\Game\\data\\a.rsw\n", true, nullptr, "C:\\Game\\", 1,
                     "C:\\Game\\data\\a.rsw"},
        ArgumentCase{"TwoLinesCrLf", "/g/\r\n/g/data/a.gnd\r\n", true, nullptr, "/g/", 1, "/g/data/a.gnd"},
        // Only a line break is removed: a last line without one keeps every character.
        ArgumentCase{"LastLineWithoutBreak", "/g/\n/g/data/a.rsm", true, nullptr, "/g/", 1, "/g/data/a.rsm"},
        ArgumentCase{"EmptyMiddleLineCounts", "/g/\n/g/a.rsw\n\n/g/b.rsw\n", true, nullptr, "/g/", 3, "/g/a.rsw"},
        ArgumentCase{"LoneCrIsKept", "/g/\n/g/a\rb.rsw\n", true, nullptr, "/g/", 1, "/g/a\rb.rsw"},
        ArgumentCase{"OnlyFolderLine", "/g/\n", false, NoFile, "/g/", 0, ""},
        ArgumentCase{"OnlyFolderNoBreak", "/g/", false, NoFile, "/g/", 0, ""},
        ArgumentCase{"EmptySecondLine", "/g/\n\n/g/a.rsw\n", false, NoFile, "/g/", 0, ""}),
    [](const ::testing::TestParamInfo<ArgumentCase>& testCase) { return testCase.param.name; });

TEST(ReadArgumentFile, KeepsFiftyEntriesAndDropsTheRest) {
  ResetFake();
  ResetViewerState();
  TempDir dir;
  std::string contents = "/g/\n";
  for (int i = 0; i < 60; ++i) contents += "/g/data/m" + std::to_string(i) + ".rsm\n";
  dir.Write("torlund.arg", contents);
  ScopedCurrentDirectory current(dir.Path());
  ASSERT_TRUE(ReadArgumentFile());
  EXPECT_EQ(viewer.fileCount, 50);
  EXPECT_STREQ(viewer.fileList[49], "/g/data/m49.rsm");
}

TEST(ReadArgumentFile, OverLongLinesAreCutAndTheirRestDropped) {
  ResetFake();
  ResetViewerState();
  TempDir dir;
  std::string longFolder(3000, 'f');
  std::string longEntry(2000, 'e');
  dir.Write("torlund.arg", longFolder + "\n" + longEntry + ".rsw\n/g/next.gnd\n");
  ScopedCurrentDirectory current(dir.Path());
  ASSERT_TRUE(ReadArgumentFile());
  EXPECT_EQ(std::string(viewer.gameFolder), std::string(1023, 'f'));
  EXPECT_EQ(std::string(viewer.fileList[0]), std::string(1023, 'e'));
  EXPECT_EQ(viewer.fileCount, 2);
  EXPECT_STREQ(viewer.fileList[1], "/g/next.gnd");
}

}  // namespace
