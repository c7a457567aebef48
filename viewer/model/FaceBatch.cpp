#include "viewer/model/FaceBatch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "viewer/gl/FaceState.h"
WindowArea ProjectBox(const float m[16], const float projection[16], const int viewport[4], const Vec3& low,
                      const Vec3& high) {
  constexpr float Everywhere = 1e30f;
  const WindowArea everywhere{-Everywhere, -Everywhere, Everywhere, Everywhere};
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    double p[4] = {corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z, 1.0};
    double eye[4], clip[4];
    for (int r = 0; r < 4; ++r) eye[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * p[3];
    for (int r = 0; r < 4; ++r)
      clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                projection[12 + r] * eye[3];
    if (!(clip[3] > 1e-6) || !std::isfinite(clip[0]) || !std::isfinite(clip[1]) || !std::isfinite(clip[3]))
      return everywhere;
    double wx = viewport[0] + (clip[0] / clip[3] + 1.0) * 0.5 * viewport[2];
    double wy = viewport[1] + (clip[1] / clip[3] + 1.0) * 0.5 * viewport[3];
    x0 = std::min(x0, wx), y0 = std::min(y0, wy), x1 = std::max(x1, wx), y1 = std::max(y1, wy);
  }
  // A pixel of margin each way for rounding; far outside the window counts as its edge.
  constexpr double Margin = 2.0;
  auto clamp = [](double v) { return static_cast<float>(std::clamp(v, -1e9, 1e9)); };
  return WindowArea{clamp(x0 - Margin), clamp(y0 - Margin), clamp(x1 + Margin), clamp(y1 + Margin)};
}

// The run's node's box under its matrix.
const FaceBatch::Area& FaceBatch::AreaOf(Item& item) {
  if (item.areaKnown) return item.area;
  if (!viewKnown) {
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    viewKnown = true;
  }
  item.areaKnown = true;
  item.area = ProjectBox(&matrices[static_cast<size_t>(item.matrix) * 16], projection, viewport, item.node->RunsLow(),
                         item.node->RunsHigh());
  return item.area;
}

void FaceBatch::Add(const RsmNode& node, ModelShading shading, SubmissionPacer* pacer, bool hideBacks) {
  const std::vector<RsmNode::FaceRun>& runs = node.Runs();
  if (runs.empty()) return;
  if (capturing) {
    Captured record{&node, 0, {}};
    glGetFloatv(GL_MODELVIEW_MATRIX, record.matrix.data());
    for (uint32_t k = 0; k < runs.size(); ++k) {
      record.run = k;
      captured.push_back(record);
    }
    return;
  }
  if (waiting.size() >= MostWaiting || matrices.size() >= MostWaiting * 16) {
    // Drawn now rather than grouped with what comes later: the same picture, as
    // the alpha-tested runs may go in any order, with more binds.
    if (!waiting.empty()) DrawWaiting(waiting, pacer);
    waiting.clear();
    matrices.clear();
  }
  uint32_t matrix = static_cast<uint32_t>(matrices.size() / 16);
  matrices.resize(matrices.size() + 16);
  glGetFloatv(GL_MODELVIEW_MATRIX, &matrices[static_cast<size_t>(matrix) * 16]);
  for (uint32_t k = 0; k < runs.size(); ++k) {
    Item item{&node, k, matrix, node.RunTexture(runs[k]), false, {}, shading, hideBacks && !runs[k].twoSided};
    if (node.RunBlended(runs[k])) {
      // What was recorded before it and may lie behind it must be there first.
      Area area = AreaOf(item);
      drawNow.clear();
      keep.clear();
      for (Item& waitingItem : waiting) {
        const Area& other = AreaOf(waitingItem);
        bool shares = area.Meets(other);
        (shares ? drawNow : keep).push_back(waitingItem);
      }
      if (!drawNow.empty()) {
        DrawWaiting(drawNow, pacer);
        waiting.swap(keep);
      }
      DrawBlended(item);
    } else {
      waiting.push_back(item);
    }
    last = item;
    haveLast = true;
  }
}

// Alpha-tested runs in any order give the same picture (outside depth ties): one
// bind per texture, the runs of each texture in recording order.
void FaceBatch::DrawWaiting(std::vector<Item>& items, SubmissionPacer* pacer) {
  order.resize(items.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  auto lit = [](const Item& item) { return item.shading != ModelShading::Plain; };
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (items[a].texture != items[b].texture) return items[a].texture < items[b].texture;
    return !lit(items[a]) && lit(items[b]);
  });

  GLfloat saved[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, saved);
  BeginAlphaTest();
  bool anyBound = false;
  uint32_t bound = 0;
  uint32_t loadedMatrix = 0;
  bool anyLoaded = false;
  bool lighting = false;
  bool culling = false;
  for (uint32_t i : order) {
    const Item& item = items[i];
    if (item.hideBacks) culling = SetFaceSides(FaceSides::One, LinearDeterminant(&matrices[size_t{item.matrix} * 16]));
    else if (culling) glDisable(GL_CULL_FACE), culling = false;
    if (lit(item) != lighting) {
      lighting = !lighting;
      if (lighting) glEnable(GL_LIGHTING);
      else glDisable(GL_LIGHTING);
    }
    if (!anyBound || item.texture != bound) {
      glBindTexture(GL_TEXTURE_2D, item.texture);
      bound = item.texture;
      anyBound = true;
    }
    if (!anyLoaded || item.matrix != loadedMatrix) {
      glLoadMatrixf(&matrices[static_cast<size_t>(item.matrix) * 16]);
      loadedMatrix = item.matrix;
      anyLoaded = true;
    }
    item.node->DrawRun(item.run, item.shading == ModelShading::Smooth);
    if (pacer) pacer->Submitted(static_cast<size_t>(item.node->Runs()[item.run].count));
  }
  if (lighting) glDisable(GL_LIGHTING);
  if (culling) glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glLoadMatrixf(saved);
}

// Under the current modelview matrix, which is the item's own.
void FaceBatch::DrawBlended(const Item& item) {
  glBindTexture(GL_TEXTURE_2D, item.texture);
  BeginFaceState(true);
  bool lit = item.shading != ModelShading::Plain;
  if (lit) glEnable(GL_LIGHTING);
  const bool culling =
      item.hideBacks && SetFaceSides(FaceSides::One, LinearDeterminant(&matrices[size_t{item.matrix} * 16]));
  item.node->DrawRun(item.run, item.shading == ModelShading::Smooth);
  if (culling) glDisable(GL_CULL_FACE);
  if (lit) glDisable(GL_LIGHTING);
  EndFaceState(true);
}

void FaceBatch::Flush(SubmissionPacer* pacer) {
  if (!waiting.empty()) DrawWaiting(waiting, pacer);
  if (haveLast) {
    glBindTexture(GL_TEXTURE_2D, last.texture);
    last.node->SetLastCornerAttributes();
  }
  waiting.clear();
  matrices.clear();
  haveLast = false;
  viewKnown = false;
}
