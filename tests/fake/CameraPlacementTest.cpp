// F3 in the running viewer: the camera is placed again, the pitch accumulator is not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/SmallScene.h"
#include "tests/support/TempDir.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerState.h"

namespace {

// Radians above the horizontal for a view that never turned sideways; past
// straight down it goes on to below -pi/2.
float Elevation() {
  Vec3 direction = Subtract(viewer.camera.view, viewer.camera.position);
  return std::atan2(direction.y, -direction.z);
}

TEST(CameraPlacement, F3AfterLookingUpKeepsTheAccumulator) {
  ResetFake();
  ResetViewerState();
  TempDir work;
  WriteArgumentFile(work, work.Path() + "/", WriteSmallWorld(work));

  float accumulatorBeforeF3 = 0, accumulatorAfterF3 = 0, elevationAfterF3 = 1;
  std::vector<float> elevations;
  auto cursor = [](int x, int y) {
    Fake().cursorX = x;
    Fake().cursorY = y;
  };
  auto record = [&] { elevations.push_back(Elevation()); };
  // Step i runs as idle pass i begins, before that pass's camera update; a key
  // queued in step i is answered at the end of pass i + 1.
  std::vector<std::function<void()>> script = {
      [&] { cursor(400, 0); },  // up 0.6
      [&] { cursor(400, 0); },  // the accumulator stops at -1
      [&] { accumulatorBeforeF3 = viewer.camera.pitchAccumulator; FakeKey(Vk::F3); },
      [] {},
      [&] {
        accumulatorAfterF3 = viewer.camera.pitchAccumulator;
        elevationAfterF3 = Elevation();
        cursor(400, 0);  // no room left upwards
      },
      [&] { record(); cursor(400, 600); },
      [&] { record(); cursor(400, 600); },
      [&] { record(); cursor(400, 600); },
      [&] { record(); },
  };
  Fake().onIdle = [&script](int pass) {
    if (pass < static_cast<int>(script.size())) script[pass]();
    else if (pass == static_cast<int>(script.size())) FakeKey(Vk::Escape);
  };
  {
    ScopedCurrentDirectory current(work.Path());
    EXPECT_EQ(RunViewer(), 0);
  }

  EXPECT_FLOAT_EQ(accumulatorBeforeF3, -1);
  EXPECT_FLOAT_EQ(accumulatorAfterF3, -1);
  EXPECT_NEAR(elevationAfterF3, 0, 1e-6);
  // Up is used up; down there are 2 radians, more than a quarter turn.
  ASSERT_EQ(elevations.size(), 4u);
  EXPECT_NEAR(elevations[0], 0, 1e-5);
  EXPECT_NEAR(elevations[1], -0.6f, 1e-4);
  EXPECT_NEAR(elevations[2], -1.2f, 1e-4);
  EXPECT_NEAR(elevations[3], -1.8f, 1e-4);
  EXPECT_NEAR(viewer.camera.pitchAccumulator, 0.8f, 1e-5);
}

// Where the pointer was before a window opened, or before F3, does not turn the
// first picture: the first update after it starts from the cursor's rest point.
TEST(CameraPlacement, FirstUpdateAfterOpeningOrF3StartsFromTheRestPoint) {
  struct Case {
    const char* name;
    bool viaF1;  // moved while the window opens again; otherwise while the first one opens
    bool viaF3;  // moved while minimized, then F3
  } cases[] = {{"start", false, false}, {"F1", true, false}, {"F3 while minimized", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFake();
    ResetViewerState();
    TempDir work;
    WriteSmallWorld(work);
    WriteArgumentFile(work, work.Path() + "/", work.Path() + "/data/none.gnd");
    int windowsOpened = 0;
    Fake().onWindowCreated = [&] {
      // The user's pointer is in a corner as the window comes up (the launcher's double-click).
      if (windowsOpened++ == (c.viaF1 ? 1 : 0)) {
        Fake().cursorX = 3;
        Fake().cursorY = 5;
      }
    };
    WindowMessage minimize, restore;
    minimize.kind = restore.kind = MessageKind::Activate;
    minimize.param1 = 1;
    std::vector<std::function<void()>> script;
    if (c.viaF1) script = {[] { FakeKey(Vk::F1); }, [] {}};
    if (c.viaF3)
      script = {[&] { Fake().queue.push_back(minimize); }, [] {},
                [] {
                  Fake().cursorX = 790;
                  Fake().cursorY = 590;
                  FakeKey(Vk::F3);
                },
                [] {}, [&] { Fake().queue.push_back(restore); }, [] {}};
    Vec3 direction{1, 1, 1};
    float accumulator = 1;
    script.push_back([] {});  // one more drawn pass after the last step above
    script.push_back([&] {
      direction = Subtract(viewer.camera.view, viewer.camera.position);
      accumulator = viewer.camera.pitchAccumulator;
    });
    Fake().onIdle = [&script](int pass) {
      if (pass < static_cast<int>(script.size())) script[pass]();
      else if (pass == static_cast<int>(script.size())) FakeKey(Vk::Escape);
    };
    {
      ScopedCurrentDirectory current(work.Path());
      EXPECT_EQ(RunViewer(), 0);
    }
    EXPECT_FLOAT_EQ(direction.x, 0);
    EXPECT_FLOAT_EQ(direction.y, 0);
    EXPECT_FLOAT_EQ(direction.z, -1);
    EXPECT_FLOAT_EQ(accumulator, 0);
    EXPECT_EQ(std::make_pair(Fake().cursorX, Fake().cursorY), std::make_pair(400, 300));
  }
}

}  // namespace
