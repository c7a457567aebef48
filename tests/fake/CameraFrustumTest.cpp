// The view volume from matrices given directly, without a GL context.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/camera/Frustum.h"

namespace {

const float Identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Frustum IdentityFrustum() {
  Frustum frustum;
  frustum.ExtractFrom(Identity, Identity);
  return frustum;
}

void ExpectPlane(const Plane& plane, Plane expected) {
  EXPECT_FLOAT_EQ(plane.a, expected.a);
  EXPECT_FLOAT_EQ(plane.b, expected.b);
  EXPECT_FLOAT_EQ(plane.c, expected.c);
  EXPECT_FLOAT_EQ(plane.d, expected.d);
}

TEST(FrustumPlanes, IdentityMatricesGiveTheUnitCubeInPlaneOrder) {
  Frustum frustum = IdentityFrustum();
  ExpectPlane(frustum.planes[0], {-1, 0, 0, 1});
  ExpectPlane(frustum.planes[1], {1, 0, 0, 1});
  ExpectPlane(frustum.planes[2], {0, 1, 0, 1});
  ExpectPlane(frustum.planes[3], {0, -1, 0, 1});
  ExpectPlane(frustum.planes[4], {0, 0, -1, 1});
  ExpectPlane(frustum.planes[5], {0, 0, 1, 1});
  EXPECT_EQ(Frustum::Right, 0);
  EXPECT_EQ(Frustum::Near, 5);
}

TEST(FrustumPlanes, ProjectionMultipliesFromTheLeftAndPlanesAreNormalised) {
  // Projection doubles x, model-view moves by +1 in x: clip x = 2 (x + 1), so the
  // right plane is x = -0.5. The other order, 2x + 1, would put it at x = 0.
  const float projection[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
  Frustum frustum;
  frustum.ExtractFrom(projection, modelview);
  ExpectPlane(frustum.planes[Frustum::Right], {-1, 0, 0, -0.5f});
  ExpectPlane(frustum.planes[Frustum::Left], {1, 0, 0, 1.5f});
  ExpectPlane(frustum.planes[Frustum::Top], {0, -1, 0, 1});
}

TEST(FrustumPlanes, NormalizePlaneDividesByTheLengthOfTheNormal) {
  Frustum frustum;
  frustum.planes[2] = {0, 3, 4, 10};
  frustum.NormalizePlane(2);
  ExpectPlane(frustum.planes[2], {0, 0.6f, 0.8f, 2});
  // A plane with no normal stays as it is rather than turning into NaNs.
  frustum.planes[3] = {0, 0, 0, 1};
  frustum.NormalizePlane(3);
  ExpectPlane(frustum.planes[3], {0, 0, 0, 1});
}

struct CubeCase {
  const char* name;
  float x, y, z, halfEdge;
  bool visible;
};

class FrustumCubeTest : public ::testing::TestWithParam<CubeCase> {};

TEST_P(FrustumCubeTest, IdentityVolume) {
  const CubeCase& c = GetParam();
  Frustum frustum = IdentityFrustum();
  EXPECT_EQ(frustum.CubeVisible(c.x, c.y, c.z, c.halfEdge), c.visible);
  // A box with equal half extents is the same cube.
  EXPECT_EQ(frustum.BoxVisible(c.x, c.y, c.z, c.halfEdge, c.halfEdge, c.halfEdge), c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumCubeTest,
    ::testing::Values(
        CubeCase{"Origin", 0, 0, 0, 0.5f, true},
        CubeCase{"BeyondRight", 3, 0, 0, 1, false},
        // Nearest corners exactly on a plane, where the value is 0: outside, one case per plane.
        CubeCase{"TouchingRight", 2, 0, 0, 1, false},
        CubeCase{"TouchingLeft", -2, 0, 0, 1, false},
        CubeCase{"TouchingBottom", 0, -2, 0, 1, false},
        CubeCase{"TouchingTop", 0, 2, 0, 1, false},
        CubeCase{"TouchingFar", 0, 0, 2, 1, false},
        CubeCase{"TouchingNear", 0, 0, -2, 1, false},
        CubeCase{"OverlappingRight", 1.75f, 0, 0, 1, true},
        CubeCase{"OverlappingNear", 0, 0, -1.75f, 1, true},
        CubeCase{"AroundTheWholeVolume", 0, 0, 0, 100, true},
        CubeCase{"PointInside", 0.25f, -0.5f, 0.75f, 0, true}),
    [](const ::testing::TestParamInfo<CubeCase>& testCase) { return testCase.param.name; });

TEST(FrustumBox, HalfExtentsActPerAxis) {
  Frustum frustum = IdentityFrustum();
  // Long in x, reaching into the volume; thin in y and z.
  EXPECT_TRUE(frustum.BoxVisible(3, 0, 0, 2.5f, 0.1f, 0.1f));
  // The same length along y does not help a box beyond the right plane.
  EXPECT_FALSE(frustum.BoxVisible(3, 0, 0, 0.1f, 2.5f, 0.1f));
  EXPECT_FALSE(frustum.BoxVisible(0, 3, 0, 2.5f, 0.1f, 2.5f));
  EXPECT_TRUE(frustum.BoxVisible(0, 3, 0, 0.1f, 2.5f, 0.1f));
  // A large box around the whole volume.
  EXPECT_TRUE(frustum.BoxVisible(10, -20, 5, 50, 60, 70));
}

TEST(FrustumBox, OutsideNearACornerButPastNoSinglePlaneCountsAsVisible) {
  // An axis-aligned box cannot sit like this beside the axis-aligned unit cube, so
  // the volume is turned 45 degrees about z: a diamond in x, y with a corner at
  // (sqrt 2, 0). The box spans x 1.5..2.5, y -0.5..0.5, wholly beyond that corner,
  // yet each of the right and top planes has one of its corners inside.
  const float s = std::sqrt(0.5f);
  const float turned[16] = {s, s, 0, 0, -s, s, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Frustum frustum;
  frustum.ExtractFrom(Identity, turned);
  EXPECT_TRUE(frustum.BoxVisible(2, 0, 0, 0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(frustum.CubeVisible(2, 0, 0, 0.5f));
  // Moved on by one it lies wholly past the right plane.
  EXPECT_FALSE(frustum.BoxVisible(3, 0, 0, 0.5f, 0.5f, 0.5f));
}

TEST(FrustumBox, PlanesAreInTheModelViewCoordinates) {
  // Drawing coordinates moved by +5 in x: the volume sits around x = -5 there.
  const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
  Frustum frustum;
  frustum.ExtractFrom(Identity, moved);
  EXPECT_TRUE(frustum.CubeVisible(-5, 0, 0, 0.5f));
  EXPECT_FALSE(frustum.CubeVisible(0, 0, 0, 0.5f));
}

}  // namespace
