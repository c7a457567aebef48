// The arithmetic of model nodes: the probe, key frames, the clock and the matrices.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "gamedata/formats/RsmKeys.h"
#include "gamedata/formats/RsmMatrix.h"
#include "gamedata/formats/RsmReading.h"

namespace {

// --- the probe ----------------------------------------------------------------

struct ProbeCase {
  const char* name;
  std::vector<uint8_t> bytes;
  // 2 when data begins right at the cursor, 1 when it begins after one zero word, 0 when two zero
  // words or the end of the file were met.
  int result;
  // Zero words are consumed and data is not: after 1 or 2 the cursor stands on the first byte of
  // what follows, ready to be read.
  size_t positionAfter;
};

class ProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeTest, ReadsZeroWords) {
  const ProbeCase& c = GetParam();
  ByteCursor cursor(c.bytes.data(), c.bytes.size());
  EXPECT_EQ(ProbeNext(cursor), c.result);
  EXPECT_EQ(cursor.Position(), c.positionAfter);
}

// HighByteCounts has its only set bit in the fourth byte, so a probe that looked at fewer bytes
// would take it for zero. The short cases show that a word cut off by the end is judged by the
// bytes there are: two zero bytes are consumed, but 0, 0, 9 is data and the cursor stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeTest,
    ::testing::Values(ProbeCase{"DataFollows", {1, 0, 0, 0, 0, 0, 0, 0}, 2, 0},
                      ProbeCase{"HighByteCounts", {0, 0, 0, 0x80}, 2, 0},
                      ProbeCase{"OneZeroWordThenData", {0, 0, 0, 0, 0, 0, 1, 0}, 1, 4},
                      ProbeCase{"TwoZeroWords", {0, 0, 0, 0, 0, 0, 0, 0, 5, 5}, 0, 8},
                      ProbeCase{"EndOfFile", {}, 0, 0},
                      ProbeCase{"ZeroWordThenEnd", {0, 0, 0, 0}, 0, 4},
                      ProbeCase{"ShortZeroWord", {0, 0}, 0, 2},
                      ProbeCase{"ZeroWordThenPartialData", {0, 0, 0, 0, 0, 7}, 1, 4},
                      ProbeCase{"PartialData", {0, 0, 9}, 2, 0}),
    [](const ::testing::TestParamInfo<ProbeCase>& testCase) { return testCase.param.name; });

// --- key frames ---------------------------------------------------------------

const float S45 = std::sqrt(0.5f);  // sin and cos of 45 degrees

RsmRotKey Key(int32_t frame, float x, float y, float z, float w) { return RsmRotKey{frame, x, y, z, w}; }

struct KeyCase {
  const char* name;
  std::vector<RsmRotKey> keys;
  // In the same unit as the keys' frames; at 500 the clock is halfway between keys at 0 and 1000.
  int32_t clock;
  Quaternion expected;
};

class KeyRotationTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyRotationTest, Blends) {
  const KeyCase& c = GetParam();
  Quaternion q = KeyRotation(c.keys, c.clock);
  EXPECT_NEAR(q.x, c.expected.x, 1e-6);
  EXPECT_NEAR(q.y, c.expected.y, 1e-6);
  EXPECT_NEAR(q.z, c.expected.z, 1e-6);
  EXPECT_NEAR(q.w, c.expected.w, 1e-6);
}

// Identity at 0 and a quarter turn about z at 1000.
const std::vector<RsmRotKey> QuarterTurn = {Key(0, 0, 0, 0, 1), Key(1000, 0, 0, S45, S45)};
// A quaternion holds the sine and cosine of half the angle, so 22.5 degrees here describe a turn
// of 45, just as S45 describes one of 90.
const float Sin22 = std::sin(3.14159265f / 8), Cos22 = std::cos(3.14159265f / 8);

// BlendIsNormalised blends w of 2 and 4 into 3, which must come out as 1. In
// ThreeKeysSecondInterval clock 200 is halfway between the keys at 100 and 300, so the first key
// must play no part. ExtremeFrames has a frame difference of 4294967295, too large for 32 signed
// bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyRotationTest,
    ::testing::Values(
        KeyCase{"FirstKeyAtClockZero", QuarterTurn, 0, {0, 0, 0, 1}},
        // The normalised halfway blend of 0 and 90 degrees is 45 degrees.
        KeyCase{"HalfwayAt500", QuarterTurn, 500, {0, 0, Sin22, Cos22}},
        KeyCase{"AtTheLastKey", QuarterTurn, 1000, {0, 0, S45, S45}},
        KeyCase{"BlendIsNormalised", {Key(0, 0, 0, 0, 2), Key(100, 0, 0, 0, 4)}, 50, {0, 0, 0, 1}},
        KeyCase{"ThreeKeysSecondInterval",
                {Key(0, 0, 0, 0, 1), Key(100, 0, 0, 0, 1), Key(300, 0, 0, S45, S45)}, 200, {0, 0, Sin22, Cos22}},
        // Chosen where the blend would divide by zero or have no key before the clock.
        KeyCase{"SingleKey", {Key(40, 0, 1, 0, 0)}, 500, {0, 1, 0, 0}},
        KeyCase{"SingleKeyBeforeItsFrame", {Key(40, 0, 1, 0, 0)}, 0, {0, 1, 0, 0}},
        KeyCase{"BeforeTheFirstKey", {Key(200, 1, 0, 0, 0), Key(400, 0, 0, 0, 1)}, 100, {1, 0, 0, 0}},
        KeyCase{"SameFramesPastTheEnd", {Key(100, 0, 0, 3, 0), Key(100, 1, 0, 0, 0)}, 150, {0, 0, 1, 0}},
        KeyCase{"NoKeys", {}, 300, {0, 0, 0, 1}},
        // Hostile frames: differences are taken in 64 bits; the result stays finite.
        KeyCase{"ExtremeFrames", {Key(INT_MIN, 0, 0, 0, 1), Key(INT_MAX, 0, 0, 0, 1)}, 0, {0, 0, 0, 1}}),
    [](const ::testing::TestParamInfo<KeyCase>& testCase) { return testCase.param.name; });

// A blend of length zero can't be normalised; dividing by it would give NaN and spoil every
// element. With x, y, z and w all 0 the matrix must still be the identity, whose ones are at 0, 5,
// 10 and 15, the multiples of 5.
TEST(KeyRotation, ZeroBlendStaysZeroAndGivesTheIdentityMatrix) {
  std::vector<RsmRotKey> keys = {Key(0, 0, 0, 0, 0), Key(100, 0, 0, 0, 0)};
  Quaternion q = KeyRotation(keys, 50);
  Matrix4 m = KeyMatrix(q.x, q.y, q.z, q.w);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
}

struct ClockCase {
  int32_t lastFrame;
  int32_t clock;
  int32_t next;
};

// With a last frame of 1000, 800 goes to 900, but 900 + 100 reaches 1000 and wraps to 0; with 1050
// it may still go to 1000. INT_MAX - 50 plus 100 would overflow 32 bits and must wrap to 0 as
// well, while INT_MAX - 101 lands on INT_MAX - 1, just short of the end.
TEST(NextClock, MovesBy100AndWrapsAtTheLastFrame) {
  for (const ClockCase& c : {ClockCase{1000, 0, 100}, ClockCase{1000, 800, 900}, ClockCase{1000, 900, 0},
                             ClockCase{1000, 950, 0}, ClockCase{1050, 900, 1000}, ClockCase{0, 0, 0},
                             ClockCase{-5, 0, 0}, ClockCase{INT_MAX, INT_MAX - 50, 0},
                             ClockCase{INT_MAX, INT_MAX - 101, INT_MAX - 1}}) {
    // The last key's frame sets the end, even where it is -5 and lies before the first key's.
    std::vector<RsmRotKey> keys = {Key(0, 0, 0, 0, 1), Key(c.lastFrame, 0, 0, 0, 1)};
    EXPECT_EQ(NextClock(keys, c.clock), c.next) << c.lastFrame << " " << c.clock;
  }
  // Without keys there is no last frame to wrap at, so the clock stays as it was.
  EXPECT_EQ(NextClock({}, 700), 700);
}

// The value 1000 never appears: the tenth draw starts from 900 and goes straight to 0, so the
// cycle has ten steps, not eleven.
TEST(NextClock, TenDrawsOfKeysAt0And1000ComeBackToZero) {
  int32_t clock = 0;
  for (int draw = 1; draw <= 10; ++draw) {
    clock = NextClock(QuarterTurn, clock);
    EXPECT_EQ(clock, draw == 10 ? 0 : draw * 100);
  }
}

// --- matrices -----------------------------------------------------------------

// q v q^-1 by quaternion products, to check the matrix against.
Vec3 RotateByQuaternion(float x, float y, float z, float w, Vec3 v) {
  auto mul = [](const float a[4], const float b[4], float out[4]) {  // x, y, z, w
    out[0] = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
    out[1] = a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0];
    out[2] = a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3];
    out[3] = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
  };
  // The point becomes a quaternion with w = 0. Negating x, y and z gives the inverse only for a
  // quaternion of length 1, which holds for all those used below, such as 0.04 + 0.16 + 0.16 +
  // 0.64 = 1.
  const float q[4] = {x, y, z, w}, p[4] = {v.x, v.y, v.z, 0}, inverse[4] = {-x, -y, -z, w};
  float t[4], r[4];
  mul(q, p, t);
  mul(t, inverse, r);
  return {r[0], r[1], r[2]};
}

// The expected points come from quaternion products, not from a second copy of the matrix formula,
// so a wrong sign or a transposed matrix shows up.
TEST(KeyMatrix, RotatesAsTheQuaternionDoes) {
  const float quaternions[][4] = {{0, 0, 0, 1}, {0, 0, S45, S45}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.2f, -0.4f, 0.4f, 0.8f}};
  const Vec3 points[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 3}};
  for (const auto& q : quaternions) {
    Matrix4 m = KeyMatrix(q[0], q[1], q[2], q[3]);
    for (Vec3 p : points) {
      Vec3 expected = RotateByQuaternion(q[0], q[1], q[2], q[3], p);
      Vec3 actual = TransformPoint(m.data(), p);
      EXPECT_NEAR(actual.x, expected.x, 1e-5);
      EXPECT_NEAR(actual.y, expected.y, 1e-5);
      EXPECT_NEAR(actual.z, expected.z, 1e-5);
    }
    // A rotation has no translation, which starts at element 12, and the bottom row ends in 1.
    EXPECT_EQ(m[3], 0);
    EXPECT_EQ(m[12], 0);
    EXPECT_EQ(m[15], 1);
  }
}

TEST(KeyMatrix, IdentityQuaternionGivesTheIdentity) {
  Matrix4 m = KeyMatrix(0, 0, 0, 1);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
}

// The nine values fill the matrix column by column with a 0 under each, so the x axis is carried
// to the first three, (1, 2, 3). Read as rows they would give (1, 4, 7).
TEST(NodeMatrix, ElementsAreColumns) {
  Matrix4 m = NodeMatrix({1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(m, (Matrix4{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1}));
  Vec3 p = TransformPoint(m.data(), {1, 0, 0});
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
  EXPECT_EQ(p.z, 3);
}

// The 99s fill the bottom row, elements 3, 7, 11 and 15. If they took part, as in a perspective
// divide, the results would not be the plain sums: x is 1 + 40 + 700 + 10 = 751.
TEST(TransformPoint, ColumnMajorWithTranslationAndNoProjectiveRow) {
  float m[16] = {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99};
  Vec3 p = TransformPoint(m, {1, 10, 100});
  EXPECT_EQ(p.x, 1 + 40 + 700 + 10);
  EXPECT_EQ(p.y, 2 + 50 + 800 + 11);
  EXPECT_EQ(p.z, 3 + 60 + 900 + 12);
}

}  // namespace
