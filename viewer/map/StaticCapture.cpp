#include "viewer/map/StaticCapture.h"

#include "gamedata/math/Affine.h"
#include "viewer/model/RsmDraw.h"

std::vector<FaceBatch::Captured> CaptureDrawn(const RsmModel& model, const WorldInstance& instance,
                                             FaceBatch& capture) {
  // Which instances a frame draws and how they are lit play no part in what is recorded.
  FrameContext frame(InstanceCulling::Everything);
  frame.batch = &capture;
  capture.BeginCapture();
  model.Draw(instance.position.x, instance.position.y, instance.position.z, instance.rotation.x, instance.rotation.y,
             instance.rotation.z, instance.scale.x, instance.scale.y, instance.scale.z, frame);
  return capture.EndCapture();
}

namespace {

// The stack entries a model's drawing finds free in a context that draws a world:
// GL's smallest modelview stack (32) less the entries of the frame and the batch's build.
constexpr int StackRoom = 28;

class NodeWalk {
 public:
  NodeWalk(const RsmModel& modelIn, std::vector<FaceBatch::Captured>& outIn) : model(modelIn), out(outIn) {}

  // RsmModel::DrawNode and RsmNode::DrawMesh without GL: frame is what the
  // parent leaves on the stack.
  void Node(int n, const Affine& frame, bool root, int room) {
    if (room < 2) return;
    const RsmNode& node = model.nodes[static_cast<size_t>(n)];
    Affine shift;
    if (!root) shift = Translate(node.position.x, node.position.y, node.position.z);
    else if (node.isSingle) shift = Translate(0, double(model.boxCenter.y) - model.boxMax.y, 0);
    else shift = Translate(-double(model.boxCenter.x), -double(model.boxMax.y), -double(model.boxCenter.z));
    const Affine turned = frame * Scale(node.scale) * shift *
                          RotateDegrees(static_cast<float>(node.rotAngle * RsmDegreesPerRadian), node.rotAxis);
    const Affine offset = root && node.isSingle ? Translate(-double(model.boxCenter.x), -double(model.boxCenter.y),
                                                            -double(model.boxCenter.z))
                                                : Translate(node.offset.x, node.offset.y, node.offset.z);
    const std::array<float, 16> mesh = GlMatrixOf(turned * offset * ColumnMatrix(node.matrix));
    for (uint32_t k = 0; k < node.Runs().size(); ++k) out.push_back(FaceBatch::Captured{&node, k, mesh});
    for (int i = 0; i < model.nodeCount; ++i)
      if (i != n && model.parents[static_cast<size_t>(i)] == n) Node(i, turned, false, room - 1);
  }

 private:
  const RsmModel& model;
  std::vector<FaceBatch::Captured>& out;
};

}  // namespace

std::vector<FaceBatch::Captured> CaptureWorkedOut(const RsmModel& model, const WorldInstance& instance) {
  std::vector<FaceBatch::Captured> out;
  if (model.IsSecondGeneration() || model.nodeCount <= 0 || model.nodes.size() < static_cast<size_t>(model.nodeCount) ||
      model.parents.size() < static_cast<size_t>(model.nodeCount))
    return out;
  const Vec3& p = instance.position;
  const Vec3& r = instance.rotation;
  const Vec3& s = instance.scale;
  const Affine placement = Translate(p.x, -double(p.y), p.z) * RotateDegrees(r.x, {1, 0, 0}) *
                           RotateDegrees(r.y, {0, 1, 0}) * RotateDegrees(r.z, {0, 0, 1}) * Scale({s.x, -s.y, s.z});
  NodeWalk(model, out).Node(0, placement, true, StackRoom - 1);
  return out;
}
