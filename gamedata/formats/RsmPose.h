// Where a first-generation model's nodes stand, as plain arithmetic on the records:
// the steps the drawing applies to each node at a clock of its rotation keys, and
// the transforms they make. The GL drawing hands the steps to GL's matrix stack one
// by one, so its matrices are GL's own; whatever draws or exports without GL (the
// static tiles worked out without a context, a model's export) multiplies them out
// here, in double precision.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedata/formats/RsmData.h"
#include "gamedata/formats/RsmMatrix.h"
#include "gamedata/math/Affine.h"
#include "gamedata/math/Vec3.h"

// Node rotation angles are turned into degrees with 180 / 3.14159, not 180 / pi:
// a quarter turn in a file is drawn as 90.00008 degrees.
constexpr double RsmDegreesPerRadian = 57.29582790879778;

// A model's box as the drawing hands it to the root node.
struct RsmBox {
  Vec3 boxMax;
  Vec3 boxMin;
  Vec3 boxCenter;
};

// One node's steps in the order they are applied to the frame its parent leaves:
// scale, shift and rotation (all three inherited by its children), then, for its
// own faces alone, the mesh shift and the node matrix.
struct RsmNodeSteps {
  Vec3 scale;
  // The node's position; a root's is never applied: the root is moved so that the
  // model box's centre lands on x = z = 0 and its top on y = 0.
  Vec3 shift;
  bool keyed = false;      // turned by its keys' rotation, else by degrees about an axis
  Matrix4 keyRotation{};   // keyed: the blend of the keys around the clock
  float rotationDegrees = 0;
  Vec3 rotationAxis;
  Vec3 meshShift;  // the offset; the one node of a single-node model is recentred instead
  Matrix4 nodeMatrix{};
};

// The steps of node at the clock of its keys; root nodes (no parent) are recentred on box.
RsmNodeSteps RsmNodeStepsAt(const RsmNodeData& node, bool root, const RsmBox& box, int32_t clock);

// What the node's children are drawn in: the parent's frame, then scale, shift and rotation.
Affine RsmInheritedFrame(const Affine& parent, const RsmNodeSteps& steps);
// What its own faces are drawn in: the inherited frame, then the mesh shift and the node matrix.
Affine RsmMeshFrame(const Affine& inherited, const RsmNodeSteps& steps);
// A placed model's frame in its world: T(px, -py, pz) Rx(rx) Ry(ry) Rz(rz) S(sx, -sy, sz),
// angles in degrees, so the model comes out mirrored in y.
Affine RsmPlacement(Vec3 position, Vec3 rotation, Vec3 scale);

// Every node's mesh frame under placement, by node index, walking the tree from the
// root with the children in index order, as the drawing visits them: clocks holds
// each node's key clock (missing ones count as 0). A node the walk never reaches
// (its parent names no node) is not drawn: reached says which are.
struct RsmPose {
  std::vector<Affine> meshFrames;
  std::vector<uint8_t> reached;
};
RsmPose RsmPoseAt(const RsmModelData& model, const std::vector<const RsmNodeData*>& nodes, const Affine& placement,
                  const std::vector<int32_t>& clocks = {});
RsmPose RsmPoseAt(const RsmData& model, const Affine& placement, const std::vector<int32_t>& clocks = {});
