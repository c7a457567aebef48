// Placement and the walk of the node tree.
#include <GL/gl.h>

#include "viewer/model/RsmDraw.h"
#include "viewer/model/RsmModel.h"
#include "gamedata/formats/Rsm2Pose.h"

void ApplyPlacement(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy, float sz) {
  glTranslatef(px, -py, pz);
  glRotatef(rx, 1, 0, 0);
  glRotatef(ry, 0, 1, 0);
  glRotatef(rz, 0, 0, 1);
  glScalef(sx, -sy, sz);
}

void RsmModel::PrepareDrawing() {
  for (int32_t n = 0; n < nodeCount && static_cast<size_t>(n) < nodes.size(); ++n)
    nodes[static_cast<size_t>(n)].PrepareLists();
}

void RsmModel::PrepareSunLight(bool lists) {
  if (secondGeneration) {
    if (ShadingOf(rsm2.data.shadeType, true) == ModelShading::Smooth) rsm2.PrepareSmoothShading();
    return;
  }
  if (ShadingOf(shadeType, true) != ModelShading::Smooth) return;
  for (int32_t n = 0; n < nodeCount && static_cast<size_t>(n) < nodes.size(); ++n)
    nodes[static_cast<size_t>(n)].PrepareSmoothShading(lists);
}

void RsmModel::Draw(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy, float sz,
                    const FrameContext& frame) const {
  if (secondGeneration) {
    glPushMatrix();
    ApplyPlacement(px, py, pz, rx, ry, rz, sx, sy, sz);
    rsm2.Draw(Rsm2FrameAt(rsm2.data, frame.seconds), ShadingOf(rsm2.data.shadeType, frame.look.sunLight));
    glPopMatrix();
    return;
  }
  if (nodeCount <= 0 || nodes.size() < static_cast<size_t>(nodeCount) ||
      parents.size() < static_cast<size_t>(nodeCount))
    return;
  // Every node level takes a stack entry: a deep chain of nodes stops where the
  // stack ends instead of overflowing it and unbalancing the caller's matrices.
  // Without a GL context the queries leave the defaults (GL's smallest stack).
  GLint depth = 1, maxDepth = 32;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &maxDepth);
  int stackRoom = maxDepth - depth;
  if (stackRoom < 1) return;

  FaceDrawing how;
  how.straight = straightDrawing;
  how.shading = ShadingOf(shadeType, frame.look.sunLight);
  how.hideBacks = frame.look.HidesBackFaces();
  how.batch = frame.batch;
  how.pacer = frame.pacer;
  glPushMatrix();
  ApplyPlacement(px, py, pz, rx, ry, rz, sx, sy, sz);
  RsmBox box{boxMax, boxMin, boxCenter};
  DrawNode(&box, 0, nullptr, stackRoom - 1, how);
  glPopMatrix();
}

void RsmModel::DrawNode(const RsmBox* box, int n, const RsmNode* parent, int stackRoom, const FaceDrawing& how) const {
  // The node's own push and the one around its mesh.
  if (stackRoom < 2) return;
  glPushMatrix();
  const RsmNode& node = nodes[n];
  node.DrawMesh(box, parent, how);
  // Only the root uses the model's box.
  for (int i = 0; i < nodeCount; ++i) {
    if (i != n && parents[i] == n) DrawNode(nullptr, i, &node, stackRoom - 1, how);
  }
  glPopMatrix();
}
