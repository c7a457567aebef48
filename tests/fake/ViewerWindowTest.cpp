// Opening and closing the window: every failure's message, and what is released before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/support/SmallScene.h"

#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/ViewerState.h"
#include "viewer/shell/ViewerWindow.h"

namespace {

struct OpeningFailure {
  const char* step;
  const char* message;
  bool closedFirst;  // the window existed: it is released before the message
};

class OpeningFailureTest : public ::testing::TestWithParam<OpeningFailure> {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
  }
};

TEST_P(OpeningFailureTest, ReportsAndCleansUp) {
  const OpeningFailure& c = GetParam();
  Fake().failing.insert(c.step);
  EXPECT_FALSE(OpenViewerWindow("MORVIC", 800, 600, 32, false));
  ASSERT_EQ(Fake().messageBoxes.size(), 1u);
  EXPECT_EQ(Fake().messageBoxes[0].text, c.message);
  EXPECT_EQ(Fake().messageBoxes[0].caption, "ERROR");
  EXPECT_EQ(Fake().messageBoxes[0].icon, MessageBoxIcon::Exclamation);
  const auto& calls = Fake().calls;
  bool unregistered = std::find(calls.begin(), calls.end(), "UnregisterWindowClass") != calls.end();
  EXPECT_EQ(unregistered, c.closedFirst);
  EXPECT_EQ(viewer.window, nullptr);
  EXPECT_EQ(viewer.glContext, nullptr);
  // A later close finds every handle forgotten and reports nothing.
  CloseViewerWindow();
  EXPECT_EQ(Fake().messageBoxes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OpeningFailureTest,
    ::testing::Values(OpeningFailure{"RegisterWindowClass", "Failed To Register The Window Class.", false},
                      OpeningFailure{"CreateViewerWindow", "Window Creation Error.", true},
                      OpeningFailure{"GetDeviceContext", "Can't Create A GL Device Context.", true},
                      OpeningFailure{"ChoosePixelFormat", "Can't Find A Suitable PixelFormat.", true},
                      OpeningFailure{"SetPixelFormat", "Can't Set The PixelFormat.", true},
                      OpeningFailure{"CreateGlContext", "Can't Create A GL Rendering Context.", true},
                      OpeningFailure{"MakeGlContextCurrent", "Can't Activate The GL Rendering Context.", true}),
    [](const ::testing::TestParamInfo<OpeningFailure>& testCase) { return testCase.param.step; });

// A scene to show, so that opening gets to its end.
void ShowSmallWorld(const TempDir& work) {
  std::snprintf(viewer.gameFolder, sizeof viewer.gameFolder, "%s/", work.Path().c_str());
  std::snprintf(viewer.fileList[0], sizeof viewer.fileList[0], "%s", WriteSmallWorld(work).c_str());
  viewer.fileCount = 1;
}

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
    ShowSmallWorld(work);
  }
  TempDir work;
};

TEST_F(FullScreenTest, RefusedModeAnsweredYesGivesAWindow) {
  Fake().displayModeRefused = true;
  Fake().answers.push_back(MessageBoxAnswer::Yes);
  EXPECT_TRUE(OpenViewerWindow("Kelo's OpenGL Framework", 800, 600, 32, true));
  ASSERT_EQ(Fake().messageBoxes.size(), 1u);
  EXPECT_EQ(Fake().messageBoxes[0].text,
            "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?");
  EXPECT_EQ(Fake().messageBoxes[0].caption, "Kelo GL");
  EXPECT_EQ(Fake().messageBoxes[0].buttons, MessageBoxButtons::YesNo);
  EXPECT_EQ(Fake().messageBoxes[0].icon, MessageBoxIcon::Exclamation);
  EXPECT_FALSE(viewer.fullscreen);
  ASSERT_EQ(Fake().windows.size(), 1u);
  EXPECT_FALSE(Fake().windows[0].fullscreen);
  EXPECT_TRUE(Fake().cursorShown);
}

TEST_F(FullScreenTest, RefusedModeAnsweredNoCloses) {
  Fake().displayModeRefused = true;
  Fake().answers.push_back(MessageBoxAnswer::No);
  EXPECT_FALSE(OpenViewerWindow("Kelo's OpenGL Framework", 800, 600, 32, true));
  ASSERT_EQ(Fake().messageBoxes.size(), 2u);
  EXPECT_EQ(Fake().messageBoxes[1].text, "Program Will Now Close.");
  EXPECT_EQ(Fake().messageBoxes[1].caption, "ERROR");
  EXPECT_EQ(Fake().messageBoxes[1].icon, MessageBoxIcon::Error);
  EXPECT_TRUE(Fake().windows.empty());
}

TEST_F(FullScreenTest, ClosingRestoresTheModeAndTheCursor) {
  ASSERT_TRUE(OpenViewerWindow("Kelo's OpenGL Framework", 800, 600, 32, true));
  EXPECT_FALSE(Fake().cursorShown);
  CloseViewerWindow();
  EXPECT_TRUE(Fake().cursorShown);
  const auto& calls = Fake().calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "RestoreDisplayMode"), calls.end());
  EXPECT_TRUE(viewer.fullscreen);  // closing leaves the flag alone
}

TEST(ClosingTest, EachFailedReleaseIsReportedAndTheRestStillHappens) {
  ResetFake();
  ResetViewerState();
  TempDir work;
  ShowSmallWorld(work);
  ASSERT_TRUE(OpenViewerWindow("MORVIC", 800, 600, 32, false));
  Fake().failing = {"MakeNoGlContextCurrent", "DeleteGlContext", "ReleaseDeviceContext", "DestroyViewerWindow",
                    "UnregisterWindowClass"};
  CloseViewerWindow();
  std::vector<std::string> texts;
  for (const FakeMessageBox& box : Fake().messageBoxes) {
    EXPECT_EQ(box.caption, "SHUTDOWN ERROR");
    EXPECT_EQ(box.icon, MessageBoxIcon::Information);
    texts.push_back(box.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Release Of DC And RC Failed.", "Release Rendering Context Failed.",
                                             "Release Device Context Failed.", "Could Not Release hWnd.",
                                             "Could Not Unregister Class."}));
}

TEST(WindowProcedureTest, KeysActivationAndScreenSaver) {
  ResetFake();
  ResetViewerState();
  EXPECT_EQ(ViewerWindowProc(nullptr, MessageKind::KeyDown, 'W', 0), 0);
  EXPECT_TRUE(viewer.keys['W']);
  ViewerWindowProc(nullptr, MessageKind::KeyUp, 'W', 0);
  EXPECT_FALSE(viewer.keys['W']);
  ViewerWindowProc(nullptr, MessageKind::Activate, 1, 0);
  EXPECT_FALSE(viewer.active);
  ViewerWindowProc(nullptr, MessageKind::Activate, 0, 0);
  EXPECT_TRUE(viewer.active);
  EXPECT_EQ(ViewerWindowProc(nullptr, MessageKind::SysCommand, SysCommand::ScreenSave, 0), 0);
  EXPECT_EQ(ViewerWindowProc(nullptr, MessageKind::SysCommand, SysCommand::MonitorPower, 0), 0);
}

}  // namespace
