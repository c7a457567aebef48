#include "gamedata/formats/RsmBounds.h"

#include "gamedata/formats/RsmMatrix.h"

void ComputeNodeBox(RsmNodeData& node) {
  node.boxMin = {999999, 999999, 999999};
  node.boxMax = {-999999, -999999, -999999};
  Matrix4 m = NodeMatrix(node.matrix);
  Vec3 shift{node.position.x + node.offset.x, node.position.y + node.offset.y, node.position.z + node.offset.z};
  for (const Vec3& v : node.vertices) {
    Vec3 p = TransformPoint(m.data(), v);
    if (!node.isSingle) {
      p.x += shift.x;
      p.y += shift.y;
      p.z += shift.z;
    }
    if (p.x <= node.boxMin.x) node.boxMin.x = p.x;
    if (p.y <= node.boxMin.y) node.boxMin.y = p.y;
    if (p.z <= node.boxMin.z) node.boxMin.z = p.z;
    if (p.x > node.boxMax.x) node.boxMax.x = p.x;
    if (p.y > node.boxMax.y) node.boxMax.y = p.y;
    if (p.z > node.boxMax.z) node.boxMax.z = p.z;
  }
  node.boxCenter = {(node.boxMin.x + node.boxMax.x) * 0.5f, (node.boxMin.y + node.boxMax.y) * 0.5f,
                    (node.boxMin.z + node.boxMax.z) * 0.5f};
}

void ComputeModelBox(RsmData& model) {
  RsmNodeData emptyRoot;
  RsmNodeData& root = model.nodes.empty() ? emptyRoot : model.nodes[0];
  ComputeNodeBox(root);
  model.boxMax = root.boxMax;
  model.boxMin = root.boxMin;
  for (int32_t i = 1; i < model.nodeCount; ++i) {
    const size_t n = static_cast<size_t>(i);
    if (model.parents[n] != 0) continue;
    RsmNodeData& child = model.nodes[n];
    ComputeNodeBox(child);
    Vec3& high = model.boxMax;
    Vec3& low = model.boxMin;
    if (child.boxMax.x > high.x) high.x = child.boxMax.x;
    if (child.boxMax.y > high.y) high.y = child.boxMax.y;
    if (child.boxMax.z > high.z) high.z = child.boxMax.z;
    if (child.boxMin.x < low.x) low.x = child.boxMin.x;
    if (child.boxMin.y < low.y) low.y = child.boxMin.y;
    if (child.boxMin.z < low.z) low.z = child.boxMin.z;
  }
  model.boxCenter = {(model.boxMin.x + model.boxMax.x) * 0.5f, (model.boxMin.y + model.boxMax.y) * 0.5f,
                     (model.boxMin.z + model.boxMax.z) * 0.5f};
}
