// glTF's node transforms (translation, unit quaternion, scale) from the affine
// transforms the poses give.
#pragma once

#include <array>

#include "gamedata/math/Affine.h"
#include "gamedata/math/Vec3.h"

using Quat = std::array<double, 4>;  // x, y, z, w

// glRotate's turn: degrees about an axis, normalised; none for a zero axis.
Quat QuatOfDegrees(double degrees, Vec3 axis);
// q made unit; the identity for one of no length.
Quat UnitQuat(Quat q);
Quat QuatProduct(const Quat& a, const Quat& b);
// A rotation matrix's quaternion, made unit.
Quat QuatOfRotation(const Affine& rotation);
// q or -q, whichever lies on the side of previous (the shorter way between them).
Quat SameSide(const Quat& q, const Quat& previous);

// A linear part split as rotation times a per-axis scale (the columns' lengths, one
// negated for a mirror); the closest such split where the columns are not at right angles.
struct RotationAndScale {
  Quat rotation{0, 0, 0, 1};
  std::array<double, 3> scale{1, 1, 1};
};
RotationAndScale SplitLinear(const Affine& linear);

// Any linear part exactly, as a turn, a per-axis scale and a second turn (M = R1 D R2,
// its singular values): what a node whose matrix shears needs, as two glTF nodes.
struct TurnScaleTurn {
  Quat first{0, 0, 0, 1};
  std::array<double, 3> scale{1, 1, 1};
  Quat second{0, 0, 0, 1};
};
TurnScaleTurn SplitSheared(const Affine& linear);
// Whether the columns stand at right angles, so that SplitLinear is exact.
bool ColumnsOrthogonal(const Affine& linear);

// The linear part's inverse transpose (how normals move), and its determinant.
Affine NormalTransform(const Affine& a);
double Determinant(const Affine& a);

// A unit vector, or up for one that has no direction (a degenerate face).
Vec3 UnitOrUp(double x, double y, double z);
