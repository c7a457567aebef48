// The 4x4 matrices of model nodes, as 16 floats in OpenGL's column-major order
// (element k is what glMultMatrixf takes at k).
#pragma once

#include <array>

#include "gamedata/math/Vec3.h"

using Matrix4 = std::array<float, 16>;

// The node's 3x3 matrix (three columns) with no translation.
Matrix4 NodeMatrix(const std::array<float, 9>& columns);

// The rotation v -> q v q^-1 of the quaternion (x, y, z, w), w the scalar part.
// A zero quaternion gives the identity.
Matrix4 KeyMatrix(float x, float y, float z, float w);

// m applied to the point p (w = 1), without the projective row.
Vec3 TransformPoint(const float m[16], Vec3 p);
