#include <gtest/gtest.h>

#include "gamedata/math/Vec3.h"

namespace {

void ExpectVec(Vec3 actual, Vec3 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(VectorMath, CrossFollowsTheRightHandRule) {
  ExpectVec(Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
  ExpectVec(Cross({0, 1, 0}, {1, 0, 0}), {0, 0, -1});
  ExpectVec(Cross({0, 1, 0}, {0, 0, 1}), {1, 0, 0});
  ExpectVec(Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3});
  ExpectVec(Cross({2, 4, 6}, {1, 2, 3}), {0, 0, 0});
}

TEST(VectorMath, MagnitudeSubtractAndNormalize) {
  EXPECT_FLOAT_EQ(Magnitude({3, 4, 0}), 5);
  EXPECT_FLOAT_EQ(Magnitude({-2, -3, -6}), 7);
  EXPECT_FLOAT_EQ(Magnitude({0, 0, 0}), 0);
  ExpectVec(Subtract({5, 7, 9}, {1, 2, 3}), {4, 5, 6});
  ExpectVec(Subtract({1, 2, 3}, {5, 7, 9}), {-4, -5, -6});
  ExpectVec(Normalize({0, 3, 4}), {0, 0.6f, 0.8f});
  ExpectVec(Normalize({-10, 0, 0}), {-1, 0, 0});
}

struct NormalCase {
  const char* name;
  Vec3 corners[3];
  Vec3 normal;
};

class TriangleNormalTest : public ::testing::TestWithParam<NormalCase> {};

TEST_P(TriangleNormalTest, PointsToTheClockwiseSideWithUnitLength) {
  const NormalCase& c = GetParam();
  ExpectVec(TriangleNormal(c.corners), c.normal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleNormalTest,
    ::testing::Values(
        // Counter-clockwise seen from +z, so clockwise from -z.
        NormalCase{"XyTriangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, -1}},
        NormalCase{"XyTriangleReversed", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 0, 1}},
        // Size and position do not matter, only the turning sense.
        NormalCase{"LargeAndMoved", {{10, 10, 5}, {10, 10, 205}, {10, 310, 5}}, {1, 0, 0}},
        NormalCase{"Slanted", {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}}, {0.70710678f, 0, -0.70710678f}}),
    [](const ::testing::TestParamInfo<NormalCase>& testCase) { return testCase.param.name; });

}  // namespace
