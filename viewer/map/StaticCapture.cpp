#include "viewer/map/StaticCapture.h"

#include "gamedata/formats/RsmPose.h"
#include "gamedata/math/Affine.h"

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
  // parent leaves on the stack. Static models have no keys: their clocks play no part.
  void Node(int n, const Affine& frame, bool root, int room) {
    if (room < 2) return;
    const RsmNode& node = model.nodes[static_cast<size_t>(n)];
    const RsmNodeSteps steps = RsmNodeStepsAt(node, root, RsmBox{model.boxMax, model.boxMin, model.boxCenter}, 0);
    const Affine inherited = RsmInheritedFrame(frame, steps);
    const std::array<float, 16> mesh = GlMatrixOf(RsmMeshFrame(inherited, steps));
    for (uint32_t k = 0; k < node.Runs().size(); ++k) out.push_back(FaceBatch::Captured{&node, k, mesh});
    for (int i = 0; i < model.nodeCount; ++i)
      if (i != n && model.parents[static_cast<size_t>(i)] == n) Node(i, inherited, false, room - 1);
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
  const Affine placement = RsmPlacement(instance.position, instance.rotation, instance.scale);
  NodeWalk(model, out).Node(0, placement, true, StackRoom - 1);
  return out;
}
