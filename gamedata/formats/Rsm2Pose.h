// Where a second-generation model's nodes stand at a moment of its animation, and
// how its animated textures have moved. Plain arithmetic on the record: the
// drawing, the world's culling box and the tests all go through these.
#pragma once

#include <vector>

#include "gamedata/formats/Rsm2Data.h"
#include "gamedata/formats/RsmMatrix.h"
#include "gamedata/math/Affine.h"

// The frame shown seconds after the animation started: seconds times the file's
// frames per second, looping over the animation length (frame 0 without one).
float Rsm2FrameAt(const Rsm2Data& model, double seconds);

// A node's transform relative to its parent's frame at frame, as its three factors
// (translation * rotation * scale): each from its keys where it has some, else from
// the stored matrix and position relative to the parent's. The rotation of a node
// without rotation keys is whatever its stored matrix makes of it, not always a pure
// rotation.
struct Rsm2LocalSteps {
  Affine translation, rotation, scale;
};
Rsm2LocalSteps Rsm2LocalStepsAt(const Rsm2Data& model, const Rsm2NodeData& node, float frame);

// Per node, the matrix (OpenGL's column-major order) that takes its vertices into
// the model's frame at frame: scale key, then rotation key or the node matrix
// relative to its parent's, then position key or the position relative to its
// parent, then the parent's own matrix. The y flip and the placement come after.
std::vector<Matrix4> Rsm2NodeMatrices(const Rsm2Data& model, float frame);

// The texture matrix of one animated texture at frame: coordinates are scaled,
// turned (radians, about the origin) and then offset.
Matrix4 Rsm2TextureMatrix(const Rsm2TextureAnimation& animation, float frame);

// The frames at which any key of the model sits, with 0 and the animation length,
// in increasing order: where the drawing's extremes are sampled.
std::vector<float> Rsm2KeyFrames(const Rsm2Data& model);
