// The main loop's keys and states, driven through the scripted platform.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gamedata/writers/GatWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/SmallScene.h"
#include "tests/support/TempDir.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerState.h"

namespace {

// Runs the whole viewer on a small world (a flat ground, no models) with a script
// that acts on idle passes: script[i] runs as idle pass i begins; Escape ends the run
// after the last. Keys queued by step i are dispatched after pass i and answered at
// the end of pass i + 1, so step i + 2 is the first to see their effect.
class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
    WriteArgumentFile(work, work.Path() + "/", WriteSmallWorld(work));
  }

  int Run(std::vector<std::function<void()>> script) {
    Fake().onIdle = [script](int pass) {
      if (pass < static_cast<int>(script.size())) script[pass]();
      else if (pass == static_cast<int>(script.size())) FakeKey(Vk::Escape);
    };
    ScopedCurrentDirectory current(work.Path());
    return RunViewer();
  }

  TempDir work;
};

TEST_F(MainLoopTest, EscapeEndsWithZeroIsNeverClearedAndDrawsNothing) {
  EXPECT_EQ(Run({[] {}, [] {}}), 0);
  // Passes 0, 1 and 2 (which queued Escape) drew; the pass that found Escape down drew nothing.
  EXPECT_EQ(Fake().swaps, 3);
  EXPECT_TRUE(viewer.keys[Vk::Escape]);
  EXPECT_FALSE(Fake().windowOpen);
}

TEST_F(MainLoopTest, F1ReopensInTheOtherModeAndReadsTheSceneAgain) {
  EXPECT_EQ(Run({[] { FakeKey(Vk::F1); }, [] {}, [] { FakeKey(Vk::F1); }, [] {}}), 0);
  ASSERT_EQ(Fake().windows.size(), 3u);
  EXPECT_EQ(Fake().windows[0].title, "MORVIC");
  EXPECT_FALSE(Fake().windows[0].fullscreen);
  EXPECT_EQ(Fake().windows[1].title, "Kelo's OpenGL Framework");
  EXPECT_TRUE(Fake().windows[1].fullscreen);
  EXPECT_EQ(Fake().windows[2].title, "Kelo's OpenGL Framework");
  EXPECT_FALSE(Fake().windows[2].fullscreen);
  // Each opening ran the scene setup: the world reader ended with its last title each time.
  int displaying = 0;
  for (const std::string& title : Fake().titles) displaying += title == "Morvic : Displaying";
  EXPECT_EQ(displaying, 3);
  EXPECT_FALSE(viewer.keys[Vk::F1]);
}

TEST_F(MainLoopTest, F2TogglesFogAndPlusAndMinusStepTheDensity) {
  bool fogAfterFirst = true;
  float afterPlus = 0, afterMinus = 0, afterMainPlus = 0;
  Run({[] { FakeKey(Vk::F2); }, [] {}, [&] { fogAfterFirst = viewer.fogOn; FakeKey(Vk::F2); }, [] {},
       [] { FakeKey(Vk::Add); }, [] {}, [&] { afterPlus = viewer.fogDensity; },
       [] {
         for (int i = 0; i < 30; ++i) FakeKey(Vk::Subtract);
       },
       [] {}, [&] { afterMinus = viewer.fogDensity; },
       // The main keyboard's = (+) and - do as the keypad's: a laptop has no keypad.
       [] { FakeKey(Vk::OemPlus); }, [] {}, [&] { afterMainPlus = viewer.fogDensity; FakeKey(Vk::OemMinus); },
       [] {}});
  EXPECT_FALSE(fogAfterFirst);
  EXPECT_TRUE(viewer.fogOn);
  EXPECT_EQ(afterPlus, 0.002f + 0.0001f);
  // Thirty key-downs in one run of messages still act once: only the table entry is set.
  EXPECT_EQ(afterMinus, afterPlus - 0.0001f);
  EXPECT_EQ(afterMainPlus, afterMinus + 0.0001f);
  EXPECT_EQ(viewer.fogDensity, afterMainPlus - 0.0001f);
}

// While another window has the focus the pointer is left where it is and the
// view does not turn; when the focus comes back the pointer goes to its rest
// point before the next frame, so that frame does not turn either.
TEST_F(MainLoopTest, ThePointerIsHeldOnlyWhileTheWindowHasTheFocus) {
  Vec3 viewWhileAway{}, viewAfterReturn{};
  std::pair<int, int> cursorWhileAway, cursorAfterReturn;
  size_t movesBefore = 0, movesWhileAway = 0;
  Run({[] { FakeFocus(false); },
       [&] {
         movesBefore = Fake().cursorMoves.size();
         Fake().cursorX = 60, Fake().cursorY = 118;
       },
       [] {}, [] {},
       [&] {
         viewWhileAway = viewer.camera.view;
         cursorWhileAway = {Fake().cursorX, Fake().cursorY};
         movesWhileAway = Fake().cursorMoves.size();
         FakeFocus(true);
       },
       [] {}, [] {},
       [&] {
         viewAfterReturn = viewer.camera.view;
         cursorAfterReturn = {Fake().cursorX, Fake().cursorY};
       }});
  EXPECT_EQ(cursorWhileAway, std::make_pair(60, 118));
  EXPECT_EQ(movesWhileAway, movesBefore);
  EXPECT_EQ(viewWhileAway.x, 0.0f);
  EXPECT_EQ(viewWhileAway.z, 0.0f);
  EXPECT_EQ(cursorAfterReturn, std::make_pair(400, 300));
  EXPECT_EQ(viewAfterReturn.x, viewWhileAway.x);
  EXPECT_EQ(viewAfterReturn.y, viewWhileAway.y);
  EXPECT_EQ(viewAfterReturn.z, viewWhileAway.z);
}

TEST_F(MainLoopTest, HomeFramesTheGroundAndHTogglesTheKeyList) {
  bool listAfterFirst = false;
  Vec3 eye{};
  Run({[] { FakeKey(Vk::Home); FakeKey('H'); }, [] {},
       [&] {
         eye = viewer.camera.position;
         listAfterFirst = viewer.keyListShown;
         FakeKey('H');
       },
       [] {}});
  EXPECT_TRUE(listAfterFirst);
  EXPECT_FALSE(viewer.keyListShown);
  // Above the 2 x 2 flat cells (the scene's placement lowers them to y = -50), in
  // front of them, looking at their middle.
  EXPECT_FLOAT_EQ(viewer.camera.view.y, -50.0f);
  EXPECT_GT(eye.y, -50.0f);
  EXPECT_GT(eye.z, 10.0f);
  EXPECT_FLOAT_EQ(viewer.camera.view.x, 0.0f);
  EXPECT_FLOAT_EQ(viewer.camera.view.z, 0.0f);
}

TEST_F(MainLoopTest, F4F5F6SwitchThePartsOfTheGameLookOneByOne) {
  GameLook afterF4, afterF5, afterF6;
  Run({[] { FakeKey(Vk::F4); }, [] {}, [&] { afterF4 = viewer.look; FakeKey(Vk::F5); }, [] {},
       [&] { afterF5 = viewer.look; FakeKey(Vk::F6); }, [] {},
       [&] { afterF6 = viewer.look; FakeKey(Vk::F4); FakeKey(Vk::F5); FakeKey(Vk::F6); }});
  EXPECT_TRUE(afterF4.lightmaps && !afterF4.sunLight && !afterF4.water);
  EXPECT_TRUE(afterF5.lightmaps && afterF5.sunLight && !afterF5.water);
  EXPECT_TRUE(afterF6.lightmaps && afterF6.sunLight && afterF6.water);
  EXPECT_FALSE(viewer.look.lightmaps || viewer.look.sunLight || viewer.look.water);
  EXPECT_TRUE(viewer.fogOn);  // the fog key is another switch
}

// The small world names unused.gat, which is not there: F7 tells so and switches nothing.
TEST_F(MainLoopTest, F7WithoutTheGatSaysSoAndF8F9Cycle) {
  std::vector<std::string> notice;
  MapViews afterFirst, afterSecond;
  Run({[] { FakeKey(Vk::F7); FakeKey(Vk::F8); FakeKey(Vk::F9); }, [] {},
       [&] {
         notice = viewer.notice.lines;
         afterFirst = viewer.views;
         FakeKey(Vk::F8);
         FakeKey(Vk::F9);
       },
       [] {}, [&] { afterSecond = viewer.views; FakeKey(Vk::F8); }, [] {}});
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(notice[0].rfind("none.rsw has no GAT file: Can't open unused.gat", 0), 0u) << notice[0];
  EXPECT_FALSE(afterFirst.cells);
  EXPECT_EQ(afterFirst.objects, ObjectsView::Objects);
  EXPECT_TRUE(afterFirst.whereAmI);
  EXPECT_EQ(afterSecond.objects, ObjectsView::ObjectsAndModels);
  EXPECT_FALSE(afterSecond.whereAmI);
  EXPECT_EQ(viewer.views.objects, ObjectsView::Off);
}

TEST_F(MainLoopTest, F7SwitchesTheCellsOfAWorldWithItsGat) {
  work.Write("data/unused.gat", WriteGat(FlatGat(4, 4)));
  bool on = false;
  Run({[] { FakeKey(Vk::F7); }, [] {}, [&] { on = viewer.views.cells; FakeKey(Vk::F7); }, [] {}});
  EXPECT_TRUE(on);
  EXPECT_FALSE(viewer.views.cells);
  EXPECT_EQ(viewer.scene.gat.cells.size(), 16u);
}

TEST(ViewerOptions, GameLookOptionOrNothing) {
  struct Case {
    std::vector<const char*> arguments;
    bool accepted, gameLook;
  } cases[] = {
      {{"Morvic"}, true, false},
      {{"Morvic", "--game-look"}, true, true},
      {{"Morvic", "--game-look", "--game-look"}, true, true},
      {{"Morvic", "--fog"}, false, false},
      {{"Morvic", "prontera.rsw"}, false, false},
  };
  for (const Case& c : cases) {
    ResetViewerState();
    std::string problem;
    EXPECT_EQ(ReadViewerOptions(static_cast<int>(c.arguments.size()), c.arguments.data(), problem), c.accepted)
        << c.arguments.back();
    EXPECT_EQ(viewer.look.lightmaps && viewer.look.sunLight && viewer.look.water, c.gameLook);
    EXPECT_EQ(problem.empty(), c.accepted);
  }
  std::string problem;
  const char* unknown[] = {"Morvic", "--fog"};
  ReadViewerOptions(2, unknown, problem);
  EXPECT_EQ(problem, "unknown option --fog (the viewer takes --game-look, or nothing)");
}

// The drawing benchmarks' own options: a camera and a timed run, refused when malformed.
TEST(ViewerOptions, BenchmarkCameraAndSeconds) {
  struct Case {
    std::vector<const char*> arguments;
    bool accepted, camera;
    double seconds;
  } cases[] = {
      {{"Morvic", "--benchmark-camera", "0,250,400,0,0,-300,0,1,0", "--benchmark-seconds", "4"}, true, true, 4},
      {{"Morvic", "--benchmark-seconds", "0.5"}, true, false, 0.5},
      {{"Morvic", "--benchmark-camera", "1,2,3"}, false, false, 0},
      {{"Morvic", "--benchmark-camera", "0,0,1,0,0,0,0,1,0,7"}, false, false, 0},
      {{"Morvic", "--benchmark-camera", "0,0,1,0,0,0,0,1,x"}, false, false, 0},
      {{"Morvic", "--benchmark-seconds", "0"}, false, false, 0},
      {{"Morvic", "--benchmark-seconds", "nan"}, false, false, 0},
      {{"Morvic", "--benchmark-seconds"}, false, false, 0},
  };
  for (const Case& c : cases) {
    ResetViewerState();
    std::string problem;
    EXPECT_EQ(ReadViewerOptions(static_cast<int>(c.arguments.size()), c.arguments.data(), problem), c.accepted)
        << c.arguments.back();
    EXPECT_EQ(problem.empty(), c.accepted) << problem;
    if (!c.accepted) continue;
    EXPECT_EQ(viewer.benchmark.camera, c.camera);
    EXPECT_DOUBLE_EQ(viewer.benchmark.seconds, c.seconds);
  }
  BenchmarkRun run;
  run.seconds = 1;
  EXPECT_FALSE(BenchmarkFrameDrawn(run, 5000));  // the first frame starts the clock
  EXPECT_FALSE(BenchmarkFrameDrawn(run, 5500));
  EXPECT_TRUE(BenchmarkFrameDrawn(run, 6000));
  EXPECT_EQ(run.frames, 3u);
  BenchmarkRun none;
  for (uint32_t ms = 0; ms < 100000; ms += 10000) EXPECT_FALSE(BenchmarkFrameDrawn(none, ms));
}

TEST_F(MainLoopTest, DensityGoesNegative) {
  std::vector<std::function<void()>> script;
  for (int i = 0; i < 25; ++i) script.push_back([] { FakeKey(Vk::Subtract); });
  Run(script);
  float expected = 0.002f;
  for (int i = 0; i < 25; ++i) expected -= 0.0001f;
  EXPECT_EQ(viewer.fogDensity, expected);
  EXPECT_LT(viewer.fogDensity, 0.0f);
}

TEST_F(MainLoopTest, F3PlacesTheCameraAgain) {
  Run({[] {
         viewer.camera.position = {5, 6, 7};
         viewer.camera.view = {1, 2, 3};
         FakeKey(Vk::F3);
       },
       [] {}});
  EXPECT_EQ(viewer.camera.position.x, 0);
  EXPECT_EQ(viewer.camera.position.z, 1);
  EXPECT_EQ(viewer.camera.view.z, 0);
  EXPECT_EQ(viewer.camera.up.y, 1);
}

TEST_F(MainLoopTest, KeysHeldTogetherAllActInOnePass) {
  float density = 0;
  bool fog = true;
  Run({[] {
         viewer.camera.position = {9, 9, 9};
         FakeKey(Vk::F2);
         FakeKey(Vk::Add);
         FakeKey(Vk::F3);
       },
       // The messages are dispatched one per pass first; then one idle pass answers all three.
       [] {},
       [&] {
         density = viewer.fogDensity;
         fog = viewer.fogOn;
       }});
  EXPECT_FALSE(fog);
  EXPECT_EQ(density, 0.002f + 0.0001f);
  EXPECT_EQ(viewer.camera.position.x, 0);
}

TEST_F(MainLoopTest, MinimizedDrawsNothingButKeysStillAct) {
  int swapsWhenMinimized = -1;
  Run({[] {
         WindowMessage minimize;
         minimize.kind = MessageKind::Activate;
         minimize.param1 = 1;
         Fake().queue.push_back(minimize);
       },
       [&] {
         swapsWhenMinimized = Fake().swaps;
         FakeKey(Vk::F2);
         FakeKey(Vk::Add);
       },
       [] {}, [] {},
       [&] {
         EXPECT_EQ(Fake().swaps, swapsWhenMinimized);
         EXPECT_FALSE(viewer.fogOn);
         EXPECT_EQ(viewer.fogDensity, 0.002f + 0.0001f);
         // Escape does nothing while minimized: restore first, then the script's Escape ends the run.
         FakeKey(Vk::Escape);
       },
       [] {}, [] {
         WindowMessage restore;
         restore.kind = MessageKind::Activate;
         restore.param1 = 0;
         Fake().queue.push_back(restore);
       }});
  EXPECT_TRUE(viewer.active);
  EXPECT_GE(swapsWhenMinimized, 1);
}

TEST_F(MainLoopTest, CloseBoxEndsThroughTheQuitMessage) {
  int exitCode = Run({[] {
    WindowMessage close;
    close.kind = MessageKind::Close;
    Fake().queue.push_back(close);
  }, [] { ADD_FAILURE() << "the loop went on after the quit message"; }});
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(Fake().windowOpen);
}

TEST_F(MainLoopTest, SystemKeysStayOutOfTheKeyTable) {
  Run({[] {
         WindowMessage alt;
         alt.kind = MessageKind::SysKeyDown;
         alt.param1 = Vk::F10;
         Fake().queue.push_back(alt);
       },
       [] { EXPECT_FALSE(viewer.keys[Vk::F10]); }});
}

// A tap whose press and release are both queued before the loop looks at the keys.
void FakeTap(int virtualKey) {
  FakeKey(virtualKey, true);
  FakeKey(virtualKey, false);
}

TEST_F(MainLoopTest, ATapBetweenTwoFramesActsOnce) {
  struct TapCase {
    const char* name;
    std::vector<int> keys;  // tapped in this order, all between the same two frames
    float density;
    bool fog;
    int windows;
    bool placedAgain;
  } cases[] = {
      {"F1", {Vk::F1}, 0.002f, true, 2, false},
      {"F2", {Vk::F2}, 0.002f, false, 1, false},
      {"F3", {Vk::F3}, 0.002f, true, 1, true},
      {"keypad plus", {Vk::Add}, 0.002f + 0.0001f, true, 1, false},
      {"keypad minus", {Vk::Subtract}, 0.002f - 0.0001f, true, 1, false},
      // Each tap acts once: two taps are two actions, one per pass.
      {"F2 three times", {Vk::F2, Vk::F2, Vk::F2}, 0.002f, false, 1, false},
      {"plus twice", {Vk::Add, Vk::Add}, 0.002f + 0.0001f + 0.0001f, true, 1, false},
      {"all at once", {Vk::F2, Vk::Add, Vk::F3}, 0.002f + 0.0001f, false, 1, true},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFake();
    ResetViewerState();
    Run({[&] {
           viewer.camera.position = {5, 6, 7};
           for (int key : c.keys) FakeTap(key);
         },
         [] {}, [] {}, [] {}});
    EXPECT_EQ(viewer.fogDensity, c.density);
    EXPECT_EQ(viewer.fogOn, c.fog);
    EXPECT_EQ(Fake().windows.size(), static_cast<size_t>(c.windows));
    EXPECT_EQ(viewer.camera.position.x, c.placedAgain ? 0 : 5);
    for (int key : c.keys) EXPECT_FALSE(viewer.keys[key]);
  }
}

TEST_F(MainLoopTest, ATapOfEscapeEndsTheLoop) {
  int passesAfterTap = 0;
  Fake().onIdle = [&](int pass) {
    if (pass == 0) FakeTap(Vk::Escape);
    else ++passesAfterTap;
    if (pass > 5) PostQuit(7);  // the tap was lost
  };
  ScopedCurrentDirectory current(work.Path());
  EXPECT_EQ(RunViewer(), 0);
  // The pass after the tap's messages finds it and ends the loop.
  EXPECT_EQ(passesAfterTap, 1);
}

TEST_F(MainLoopTest, AutoRepeatActsOncePerPassNotOncePerRepeat) {
  float afterHeld = 0;
  Run({// Press, three repeats and the release, all before one pass looks at the keys.
       [] {
         for (int i = 0; i < 4; ++i) FakeKey(Vk::Add);
         FakeKey(Vk::Add, false);
       },
       [] {}, [&] { afterHeld = viewer.fogDensity; },
       // Held over several passes: every pass that saw a repeat acts once.
       [] { FakeKey(Vk::Subtract); }, [] { FakeKey(Vk::Subtract); FakeKey(Vk::Subtract); },
       [] { FakeKey(Vk::Subtract); }, [] { FakeKey(Vk::Subtract, false); }, [] {}});
  EXPECT_EQ(afterHeld, 0.002f + 0.0001f);
  EXPECT_EQ(viewer.fogDensity, afterHeld - 0.0001f - 0.0001f - 0.0001f);
}

TEST_F(MainLoopTest, EscapeTappedWhileMinimizedEndsOnceRestored) {
  bool ranAfterRestore = false;
  WindowMessage minimize, restore;
  minimize.kind = restore.kind = MessageKind::Activate;
  minimize.param1 = 1;
  Fake().onIdle = [&](int pass) {
    if (pass == 0) Fake().queue.push_back(minimize);
    if (pass == 2) FakeTap(Vk::Escape);
    if (pass == 5) Fake().queue.push_back(restore);
    if (pass == 7) ranAfterRestore = true;
    if (pass > 8) PostQuit(7);
  };
  ScopedCurrentDirectory current(work.Path());
  EXPECT_EQ(RunViewer(), 0);
  EXPECT_TRUE(viewer.active);
  EXPECT_FALSE(ranAfterRestore);
}

TEST(ViewerStart, WithoutADisplayEndsAtOnceWithOneLine) {
  ResetFake();
  ResetViewerState();
  Fake().displayProblem = "no display: DISPLAY is not set";
  TempDir work;  // no torlund.arg: reading it would show a message box
  ScopedCurrentDirectory current(work.Path());
  ::testing::internal::CaptureStderr();
  const int exitCode = RunViewer();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(exitCode, 0);
  EXPECT_EQ(said, "Morvic: no display: DISPLAY is not set\n");
  EXPECT_EQ(Fake().calls, std::vector<std::string>{"OpenDisplay"});
  EXPECT_TRUE(Fake().messageBoxes.empty());
  EXPECT_TRUE(Fake().windows.empty());
}

}  // namespace
