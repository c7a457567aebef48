// The free camera over the scripted platform: cursor, keys and clock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "viewer/camera/Camera.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/ViewerState.h"

namespace {

constexpr float Tolerance = 1e-4f;

void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = Tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
    PlaceAsAtStart();
  }

  // Where the viewer puts the camera at start and on F3: one unit back, looking down -z.
  void PlaceAsAtStart() { camera.Position(0, 0, 1, 0, 0, 0, 0, 1, 0); }

  void Look(int x, int y) {
    Fake().cursorX = x;
    Fake().cursorY = y;
    camera.Update();
  }

  Vec3 Direction() const { return Subtract(camera.view, camera.position); }
  float Elevation() const { return std::asin(Normalize(Direction()).y); }
  // Angle to the right of -z, seen from above.
  float Heading() const { return std::atan2(Direction().x, -Direction().z); }

  // Holds the keys for one second of counter time in frames of frameMs, starting
  // the clock at an arbitrary moment, then one more update to spend the last interval.
  void HoldForOneSecond(std::set<int> keys, uint32_t frameMs = 1000) {
    Fake().keysDown = std::move(keys);
    Fake().milliseconds = 5000;
    camera.Update();
    for (uint32_t elapsed = 0; elapsed < 1000; elapsed += frameMs) {
      Fake().milliseconds += frameMs;
      camera.Update();
    }
    camera.Update();
  }

  Camera& camera = viewer.camera;
};

struct LookCase {
  const char* name;
  int x, y;
  Vec3 direction;  // view - position afterwards; the placement's is (0, 0, -1)
  float accumulator;
  bool warped;
};

class CameraLookTest : public CameraTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CameraLookTest, TurnsByTheCursorOffsetAndWarpsBack) {
  const LookCase& c = GetParam();
  Look(c.x, c.y);
  ExpectVec(Direction(), c.direction);
  ExpectVec(camera.position, {0, 0, 1}, 0);
  ExpectVec(camera.up, {0, 1, 0}, 0);
  EXPECT_NEAR(camera.pitchAccumulator, c.accumulator, 1e-6);
  if (c.warped) {
    ASSERT_EQ(Fake().cursorMoves.size(), 1u);
    EXPECT_EQ(Fake().cursorMoves[0], std::make_pair(400, 300));
  } else {
    EXPECT_TRUE(Fake().cursorMoves.empty());
  }
}

const float S1 = std::sin(0.1f), C1 = std::cos(0.1f), S2 = std::sin(0.2f), C2 = std::cos(0.2f);

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraLookTest,
    ::testing::Values(
        // 0.002 radian per pixel away from (400, 300).
        LookCase{"RightTurnsRight", 500, 300, {S2, 0, -C2}, 0, true},
        LookCase{"LeftTurnsLeft", 300, 300, {-S2, 0, -C2}, 0, true},
        LookCase{"UpTurnsUpAndTheAccumulatorGoesNegative", 400, 250, {0, S1, -C1}, -0.1f, true},
        LookCase{"DownTurnsDown", 400, 350, {0, -S1, -C1}, 0.1f, true},
        // Pitch first, then yaw about the world's vertical.
        LookCase{"UpAndRight", 500, 250, {S2 * C1, S1, -C2 * C1}, -0.1f, true},
        LookCase{"OnePixelOff", 401, 300, {std::sin(0.002f), 0, -std::cos(0.002f)}, 0, true},
        LookCase{"AtRestNothingHappens", 400, 300, {0, 0, -1}, 0, false}),
    [](const ::testing::TestParamInfo<LookCase>& testCase) { return testCase.param.name; });

struct PitchStep {
  int x, y;
  float accumulator;
  float elevation;  // radians above the horizontal
  float heading;    // radians to the right
};

TEST_F(CameraTest, PitchStopsAtTheLimitsAndDropsTheWholeStep) {
  const std::vector<PitchStep> upThenDown = {
      {400, 0, -0.6f, 0.6f, 0},
      {400, 0, -1, 0.6f, 0},      // -1.2 is past the limit: no vertical turn at all
      {400, 200, -1, 0.6f, 0},    // still pressing up
      {500, 0, -1, 0.6f, 0.2f},   // yaw still turns while pitch is held
      {400, 350, -0.9f, 0.5f, 0.2f},
      {400, 900, 0.3f, -0.7f, 0.2f},
      {400, 600, 0.9f, -1.3f, 0.2f},
      {400, 500, 1, -1.3f, 0.2f},  // 1.3 is past the other limit
  };
  for (size_t i = 0; i < upThenDown.size(); ++i) {
    const PitchStep& step = upThenDown[i];
    SCOPED_TRACE(i);
    Look(step.x, step.y);
    EXPECT_NEAR(camera.pitchAccumulator, step.accumulator, 1e-5);
    EXPECT_NEAR(Elevation(), step.elevation, 1e-4);
    EXPECT_NEAR(Heading(), step.heading, 1e-4);
  }
  EXPECT_EQ(Fake().cursorMoves.size(), upThenDown.size());
}

struct KeyCase {
  const char* name;
  std::set<int> keys;
  Vec3 moved;  // after one second, from the start placement
};

class CameraKeyTest : public CameraTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CameraKeyTest, MovesFiftyUnitsPerSecond) {
  const KeyCase& c = GetParam();
  HoldForOneSecond(c.keys);
  ExpectVec(camera.position, {c.moved.x, c.moved.y, 1 + c.moved.z});
  ExpectVec(Direction(), {0, 0, -1});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraKeyTest,
    ::testing::Values(
        KeyCase{"W", {'W'}, {0, 0, -50}},
        KeyCase{"UpArrow", {Vk::Up}, {0, 0, -50}},
        KeyCase{"UpArrowAndWMoveOnce", {Vk::Up, 'W'}, {0, 0, -50}},
        KeyCase{"S", {'S'}, {0, 0, 50}},
        KeyCase{"DownArrowAndSMoveOnce", {Vk::Down, 'S'}, {0, 0, 50}},
        KeyCase{"A", {'A'}, {-50, 0, 0}},
        KeyCase{"LeftArrowAndAMoveOnce", {Vk::Left, 'A'}, {-50, 0, 0}},
        KeyCase{"D", {'D'}, {50, 0, 0}},
        KeyCase{"RightArrowAndDMoveOnce", {Vk::Right, 'D'}, {50, 0, 0}},
        KeyCase{"ForwardAndBackCancel", {'W', Vk::Down}, {0, 0, 0}},
        KeyCase{"LeftAndRightCancel", {Vk::Left, 'D'}, {0, 0, 0}},
        KeyCase{"ForwardAndRight", {'W', 'D'}, {50, 0, -50}},
        // Other keys, and the key table of window messages, do not move the camera.
        KeyCase{"OtherKeys", {'Q', 'E', Vk::Space, Vk::Shift}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<KeyCase>& testCase) { return testCase.param.name; });

TEST_F(CameraTest, KeyTableEntriesAloneDoNotMove) {
  viewer.keys['W'] = true;
  viewer.keys[Vk::Up] = true;
  HoldForOneSecond({});
  ExpectVec(camera.position, {0, 0, 1}, 0);
}

class CameraFrameRateTest : public CameraTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(CameraFrameRateTest, OneSecondIsFiftyUnitsWhateverTheFrameLength) {
  HoldForOneSecond({'W'}, GetParam());
  ExpectVec(camera.position, {0, 0, -49}, 1e-3f);
  ExpectVec(camera.view, {0, 0, -50}, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FrameMs, CameraFrameRateTest, ::testing::Values(1000u, 100u, 20u, 8u, 1u));

TEST_F(CameraTest, MovementUsesTheIntervalOfThePreviousUpdate) {
  Fake().keysDown = {'W'};
  Fake().milliseconds = 123456;
  camera.Update();  // the first measurement of the process gives 0
  EXPECT_EQ(camera.frameInterval, 0);
  Fake().milliseconds += 500;
  camera.Update();  // moves by the 0 measured before, then measures 0.5 s
  ExpectVec(camera.position, {0, 0, 1}, 0);
  EXPECT_NEAR(camera.frameInterval, 0.5f, 1e-2);
  camera.Update();
  ExpectVec(camera.position, {0, 0, 1 - 25}, 1e-3f);
}

TEST_F(CameraTest, ForwardWhileLookingUpClimbs) {
  camera.Position(0, 0, 0, 0, 3, -4, 0, 1, 0);
  HoldForOneSecond({'W'});
  ExpectVec(camera.position, {0, 30, -40}, 1e-3f);
  ExpectVec(camera.view, {0, 33, -44}, 1e-3f);
}

TEST_F(CameraTest, StrafeNeverChangesHeight) {
  // A tilted up vector gives the strafe vector a vertical part; only x and z follow it.
  camera.Position(0, 0, 0, 0, 0, -1, 1, 1, 0);
  HoldForOneSecond({'A'});
  const float side = 50 * std::sqrt(0.5f);
  ExpectVec(camera.strafe, {std::sqrt(0.5f), -std::sqrt(0.5f), 0});
  ExpectVec(camera.position, {-side, 0, 0}, 1e-3f);
  ExpectVec(camera.view, {-side, 0, -1}, 1e-3f);
}

TEST_F(CameraTest, StrafeUsesTheVectorFromBeforeThisUpdatesTurn) {
  Fake().milliseconds = 5000;
  camera.Update();
  Fake().milliseconds = 6000;
  camera.Update();
  // A quarter turn to the right and A in the same update: still 50 units along -x.
  Fake().keysDown = {'A'};
  Look(400 + 785, 300);
  ExpectVec(camera.position, {-50, 0, 1}, 1e-3f);
  EXPECT_NEAR(Heading(), 1.57f, 1e-4);
}

struct DegenerateCase {
  const char* name;
  float placement[9];
};

class CameraDegenerateTest : public CameraTest, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(CameraDegenerateTest, SkipsTheTurnOrMoveAndStaysFinite) {
  const float* p = GetParam().placement;
  camera.Position(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
  Fake().keysDown = {'W', 'A', 'D'};
  for (int frame = 0; frame < 4; ++frame) {
    Fake().milliseconds += 250;
    Look(420, 260);
    ASSERT_TRUE(Finite(camera.position)) << frame;
    ASSERT_TRUE(Finite(camera.view)) << frame;
    ASSERT_TRUE(Finite(camera.strafe)) << frame;
  }
  // Placing it again (F3) gives a camera that works as before.
  Fake().keysDown.clear();
  PlaceAsAtStart();
  Look(500, 300);
  ExpectVec(camera.strafe, {1, 0, 0});
  ExpectVec(Direction(), {S2, 0, -C2});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraDegenerateTest,
    ::testing::Values(DegenerateCase{"LookingAlongUp", {0, 0, 0, 0, 5, 0, 0, 1, 0}},
                      DegenerateCase{"LookingAgainstUp", {0, 0, 0, 0, -5, 0, 0, 1, 0}},
                      DegenerateCase{"ViewPointOnTheEye", {1, 2, 3, 1, 2, 3, 0, 1, 0}},
                      DegenerateCase{"NoUpVector", {0, 0, 1, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<DegenerateCase>& testCase) { return testCase.param.name; });

}  // namespace
