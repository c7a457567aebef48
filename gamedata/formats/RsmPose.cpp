/*
 * Turns a node tree into one matrix per node by a depth-first walk from node 0. Each node's record
 * first becomes a set of steps, which are then multiplied out in two stages. The first product is
 * handed down to the children; the second adds the node's own mesh steps and is stored in the
 * result, so a mesh shift or node matrix never reaches a child.
 */
#include "gamedata/formats/RsmPose.h"

#include <algorithm>

#include "gamedata/formats/RsmKeys.h"

namespace {

// A column-major GL matrix without its projective row.
Affine FromGl(const Matrix4& m) {
  Affine a;
  // GL element column * 4 + row: m[4] goes to row 0, column 1. Elements 3, 7, 11 and 15 are
  // dropped.
  for (size_t column = 0; column < 3; ++column)
    for (size_t row = 0; row < 3; ++row) a.m[row][column] = m[column * 4 + row];
  for (size_t row = 0; row < 3; ++row) a.t[row] = m[12 + row];
  return a;
}

// Holds references only, so it must not outlive the arguments of the call that builds it.
class PoseWalk {
 public:
  PoseWalk(const RsmModelData& modelIn, const std::vector<const RsmNodeData*>& nodesIn,
           const std::vector<int32_t>& clocksIn, RsmPose& poseIn)
      : model(modelIn), nodes(nodesIn), clocks(clocksIn), pose(poseIn) {}

  // The pose's vectors must already be sized. The root may be stored as its own parent, and
  // without i != n it would recurse forever.
  void Node(size_t n, const Affine& parentFrame, bool root) {
    const RsmBox box{model.boxMax, model.boxMin, model.boxCenter};
    const int32_t clock = n < clocks.size() ? clocks[n] : 0;
    const RsmNodeSteps steps = RsmNodeStepsAt(*nodes[n], root, box, clock);
    const Affine inherited = RsmInheritedFrame(parentFrame, steps);
    pose.meshFrames[n] = RsmMeshFrame(inherited, steps);
    pose.reached[n] = 1;
    const size_t count = Count();
    for (size_t i = 0; i < count; ++i)
      if (i != n && model.parents[i] >= 0 && static_cast<size_t>(model.parents[i]) == n) Node(i, inherited, false);
  }

  // The smallest of the three sizes, so an index below it fits them all; a negative node count
  // gives 0.
  size_t Count() const {
    const size_t declared = model.nodeCount > 0 ? static_cast<size_t>(model.nodeCount) : 0;
    return std::min({declared, nodes.size(), model.parents.size()});
  }

 private:
  const RsmModelData& model;
  const std::vector<const RsmNodeData*>& nodes;
  const std::vector<int32_t>& clocks;
  RsmPose& pose;
};

}  // namespace

RsmNodeSteps RsmNodeStepsAt(const RsmNodeData& node, bool root, const RsmBox& box, int32_t clock) {
  RsmNodeSteps steps;
  steps.scale = node.scale;
  // Together with meshShift below, a single node turns about its box centre: with centre y 4, top
  // 10, unit scale and no rotation, the top goes 10 - 4 - 6 = 0.
  if (!root) steps.shift = node.position;
  else if (node.isSingle) steps.shift = Vec3{0, box.boxCenter.y - box.boxMax.y, 0};
  else steps.shift = Vec3{-box.boxCenter.x, -box.boxMax.y, -box.boxCenter.z};
  steps.keyed = !node.rotKeys.empty();
  if (steps.keyed) {
    const Quaternion q = KeyRotation(node.rotKeys, clock);
    steps.keyRotation = KeyMatrix(q.x, q.y, q.z, q.w);
  } else {
    steps.rotationDegrees = static_cast<float>(node.rotAngle * RsmDegreesPerRadian);
    steps.rotationAxis = node.rotAxis;
  }
  steps.meshShift = root && node.isSingle ? Vec3{-box.boxCenter.x, -box.boxCenter.y, -box.boxCenter.z} : node.offset;
  steps.nodeMatrix = NodeMatrix(node.matrix);
  return steps;
}

Affine RsmInheritedFrame(const Affine& parent, const RsmNodeSteps& steps) {
  const Affine rotation =
      steps.keyed ? FromGl(steps.keyRotation) : RotateDegrees(steps.rotationDegrees, steps.rotationAxis);
  // Points meet the rightmost factor first, so scale also stretches the shift: 5 under scale 2
  // moves 10.
  return parent * Scale(steps.scale) * Translate(steps.shift.x, steps.shift.y, steps.shift.z) * rotation;
}

Affine RsmMeshFrame(const Affine& inherited, const RsmNodeSteps& steps) {
  return inherited * Translate(steps.meshShift.x, steps.meshShift.y, steps.meshShift.z) * FromGl(steps.nodeMatrix);
}

Affine RsmPlacement(Vec3 position, Vec3 rotation, Vec3 scale) {
  return Translate(position.x, -double(position.y), position.z) * RotateDegrees(rotation.x, {1, 0, 0}) *
         RotateDegrees(rotation.y, {0, 1, 0}) * RotateDegrees(rotation.z, {0, 0, 1}) *
         Scale({scale.x, -scale.y, scale.z});
}

RsmPose RsmPoseAt(const RsmModelData& model, const std::vector<const RsmNodeData*>& nodes, const Affine& placement,
                  const std::vector<int32_t>& clocks) {
  RsmPose pose;
  // Nodes the walk misses keep this identity frame and a 0 in reached.
  pose.meshFrames.assign(nodes.size(), Affine());
  pose.reached.assign(nodes.size(), 0);
  PoseWalk walk(model, nodes, clocks, pose);
  if (walk.Count() > 0) walk.Node(0, placement, true);
  return pose;
}

RsmPose RsmPoseAt(const RsmData& model, const Affine& placement, const std::vector<int32_t>& clocks) {
  std::vector<const RsmNodeData*> nodes;
  nodes.reserve(model.nodes.size());
  for (const RsmNodeData& node : model.nodes) nodes.push_back(&node);
  return RsmPoseAt(model, nodes, placement, clocks);
}
