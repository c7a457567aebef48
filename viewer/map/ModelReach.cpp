#include "viewer/map/ModelReach.h"

#include <algorithm>
#include <cmath>

#include "gamedata/math/Affine.h"
#include "viewer/model/RsmDraw.h"

namespace {

struct Extent {
  double min[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
  double max[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  bool empty = true;

  void Add(const double p[3]) {
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return;
    for (int i = 0; i < 3; ++i) {
      min[i] = std::min(min[i], p[i]);
      max[i] = std::max(max[i], p[i]);
    }
    empty = false;
  }
};

class ReachWalk {
 public:
  explicit ReachWalk(const RsmModel& modelIn) : model(modelIn) {}

  // Adds every point of node n and the nodes below it, carried by frame (which
  // takes node n's parent frame to the model's drawing frame).
  void Node(int n, const Affine& frame, Extent& out) const {
    const RsmNode& node = model.nodes[n];
    bool root = n == 0;
    Affine beforeRotation = frame * Scale(node.scale) * RootOrPositionShift(node, root);
    if (node.rotKeys.empty()) {
      Affine turned = beforeRotation * RotateDegrees(node.rotAngle * RsmDegreesPerRadian, node.rotAxis);
      Mesh(n, turned, out);
      Children(n, turned, out);
      return;
    }
    // Keys may turn this node any way at all: everything below the rotation fits a
    // ball around the pivot, and the ball fits the box of its radius.
    Extent local;
    Mesh(n, Affine(), local);
    Children(n, Affine(), local);
    if (local.empty) return;
    double radius = 0;
    for (int corner = 0; corner < 8; ++corner) {
      double p[3] = {corner & 1 ? local.max[0] : local.min[0], corner & 2 ? local.max[1] : local.min[1],
                     corner & 4 ? local.max[2] : local.min[2]};
      radius = std::max(radius, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
    }
    for (int corner = 0; corner < 8; ++corner) {
      double p[3] = {corner & 1 ? radius : -radius, corner & 2 ? radius : -radius, corner & 4 ? radius : -radius};
      double q[3];
      beforeRotation.Apply(p, q);
      out.Add(q);
    }
  }

 private:
  Affine RootOrPositionShift(const RsmNode& node, bool root) const {
    if (!root) return Translate(node.position.x, node.position.y, node.position.z);
    if (node.isSingle) return Translate(0, double(model.boxCenter.y) - model.boxMax.y, 0);
    return Translate(-double(model.boxCenter.x), -double(model.boxMax.y), -double(model.boxCenter.z));
  }

  void Mesh(int n, const Affine& frame, Extent& out) const {
    const RsmNode& node = model.nodes[n];
    Affine shift = n == 0 && node.isSingle
                       ? Translate(-double(model.boxCenter.x), -double(model.boxCenter.y), -double(model.boxCenter.z))
                       : Translate(node.offset.x, node.offset.y, node.offset.z);
    Affine mesh = frame * shift * ColumnMatrix(node.matrix);
    for (const Vec3& v : node.vertices) {
      double p[3] = {v.x, v.y, v.z}, q[3];
      mesh.Apply(p, q);
      out.Add(q);
    }
  }

  void Children(int n, const Affine& frame, Extent& out) const {
    for (int i = 0; i < model.nodeCount; ++i)
      if (i != n && static_cast<size_t>(i) < model.parents.size() && model.parents[i] == n) Node(i, frame, out);
  }

  const RsmModel& model;
};

}  // namespace

ModelReach ComputeModelReach(const RsmModel& model) {
  ModelReach reach;
  if (model.IsSecondGeneration()) {
    // Its vertices as drawn, over its animation: the model keeps that box itself.
    if (model.rsm2.ReachEmpty()) return reach;
    reach.empty = false;
    reach.min = model.rsm2.ReachMin();
    reach.max = model.rsm2.ReachMax();
  } else {
    if (model.nodeCount <= 0 || model.nodes.empty()) return reach;
    Extent extent;
    ReachWalk(model).Node(0, Affine(), extent);
    if (extent.empty) return reach;
    reach.empty = false;
    reach.min = {float(extent.min[0]), float(extent.min[1]), float(extent.min[2])};
    reach.max = {float(extent.max[0]), float(extent.max[1]), float(extent.max[2])};
  }
  // Float rounding: the box is widened a little, never narrowed.
  for (float* value : {&reach.min.x, &reach.min.y, &reach.min.z}) *value = std::nextafter(*value, -HUGE_VALF);
  for (float* value : {&reach.max.x, &reach.max.y, &reach.max.z}) *value = std::nextafter(*value, HUGE_VALF);
  return reach;
}
