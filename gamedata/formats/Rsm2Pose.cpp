#include "gamedata/formats/Rsm2Pose.h"

#include <algorithm>
#include <cmath>

#include "gamedata/math/Affine.h"

namespace {

// The GL form of a transform: column-major, the translation last.
Matrix4 ToGl(const Affine& a) { return GlMatrixOf(a); }

// The stored rows act on row vectors, so as columns they act on ours.
Affine StoredMatrix(const std::array<float, 9>& e) { return ColumnMatrix(e); }

// The inverse of the 3x3 part; a singular matrix gives the identity, so a
// degenerate parent leaves its children where they are stored.
Affine InverseLinear(const Affine& a) {
  const double(&m)[3][3] = a.m;
  double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Affine r;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      r.m[i][j] = (m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1]) / det;
    }
  return r;
}

struct Quat {
  double x = 0, y = 0, z = 0, w = 1;
};

// v -> q v q^-1 for a unit q; a zero quaternion gives the identity.
Affine Rotation(Quat q) {
  double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  Affine a;
  if (!(length > 0) || !std::isfinite(length)) return a;
  double x = q.x / length, y = q.y / length, z = q.z / length, w = q.w / length;
  double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                    {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                    {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
  std::copy(&r[0][0], &r[0][0] + 9, &a.m[0][0]);
  return a;
}

Quat Slerp(Quat a, Quat b, double t) {
  double dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // The shorter way round: q and -q are the same rotation.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  double wa = 1 - t, wb = t;
  if (dot < 0.9995) {
    double angle = std::acos(std::min(dot, 1.0)), s = std::sin(angle);
    wa = std::sin((1 - t) * angle) / s;
    wb = std::sin(t * angle) / s;
  }
  return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

// The two keys around frame and how far between them it lies: before the first
// key the first, after the last the last (the same key twice, weight 0).
template <typename Key>
void KeysAround(const std::vector<Key>& keys, float frame, size_t& a, size_t& b, double& t) {
  a = b = 0;
  t = 0;
  if (frame <= static_cast<float>(keys.front().frame)) return;
  if (frame >= static_cast<float>(keys.back().frame)) {
    a = b = keys.size() - 1;
    return;
  }
  // Frames in the file rise. Out of order ones give some pair of keys, never an
  // index outside the list or a weight outside 0..1.
  auto later = std::upper_bound(keys.begin(), keys.end(), frame,
                                [](float f, const Key& key) { return f < float(key.frame); });
  b = std::min(size_t(later - keys.begin()), keys.size() - 1);
  a = b == 0 ? 0 : b - 1;
  double span = double(keys[b].frame) - keys[a].frame;
  t = span > 0 ? std::clamp((double(frame) - keys[a].frame) / span, 0.0, 1.0) : 0.0;
}

Vec3 Lerp(Vec3 p, Vec3 q, double t) {
  return {float(p.x + (q.x - p.x) * t), float(p.y + (q.y - p.y) * t), float(p.z + (q.z - p.z) * t)};
}

Affine LocalTransform(const Rsm2Data& model, const Rsm2NodeData& node, float frame) {
  Rsm2LocalSteps steps = Rsm2LocalStepsAt(model, node, frame);
  return steps.translation * steps.rotation * steps.scale;
}

}  // namespace

Rsm2LocalSteps Rsm2LocalStepsAt(const Rsm2Data& model, const Rsm2NodeData& node, float frame) {
  const Rsm2NodeData* parent = node.parent >= 0 && size_t(node.parent) < model.nodes.size()
                                   ? &model.nodes[size_t(node.parent)]
                                   : nullptr;
  Affine parentInverse = parent ? InverseLinear(StoredMatrix(parent->matrix)) : Affine();
  size_t a, b;
  double t;

  Affine scale;
  if (!node.scaleKeys.empty()) {
    KeysAround(node.scaleKeys, frame, a, b, t);
    Vec3 s = Lerp(node.scaleKeys[a].scale, node.scaleKeys[b].scale, t);
    scale.m[0][0] = s.x;
    scale.m[1][1] = s.y;
    scale.m[2][2] = s.z;
  }

  Affine rotation;
  if (!node.rotKeys.empty()) {
    KeysAround(node.rotKeys, frame, a, b, t);
    const Rsm2RotKey& p = node.rotKeys[a];
    const Rsm2RotKey& q = node.rotKeys[b];
    rotation = Rotation(Slerp({p.x, p.y, p.z, p.w}, {q.x, q.y, q.z, q.w}, t));
  } else {
    rotation = parentInverse * StoredMatrix(node.matrix);
  }

  Affine translation;
  if (!node.posKeys.empty()) {
    KeysAround(node.posKeys, frame, a, b, t);
    Vec3 p = Lerp(node.posKeys[a].position, node.posKeys[b].position, t);
    translation = Translate(p.x, p.y, p.z);
  } else if (parent) {
    Affine shift = parentInverse * Translate(double(node.position.x) - parent->position.x,
                                             double(node.position.y) - parent->position.y,
                                             double(node.position.z) - parent->position.z);
    translation = Translate(shift.t[0], shift.t[1], shift.t[2]);
  } else {
    translation = Translate(node.position.x, node.position.y, node.position.z);
  }
  return Rsm2LocalSteps{translation, rotation, scale};
}

float Rsm2FrameAt(const Rsm2Data& model, double seconds) {
  // Every real file runs at 30 frames a second; a file that names no usable rate gets that.
  double fps = std::isfinite(model.framesPerSecond) && model.framesPerSecond > 0 ? model.framesPerSecond : 30.0;
  if (model.animationLength <= 0 || !std::isfinite(seconds)) return 0;
  double frame = std::fmod(seconds * fps, double(model.animationLength));
  if (!std::isfinite(frame)) return 0;
  if (frame < 0) frame += model.animationLength;
  return float(frame);
}

std::vector<Matrix4> Rsm2NodeMatrices(const Rsm2Data& model, float frame) {
  size_t count = model.nodes.size();
  std::vector<Affine> world(count);
  std::vector<uint8_t> done(count, 0);
  std::vector<size_t> chain;
  // Parents first; the record never makes a node its own ancestor, and the walk
  // stops at a node already done, so each node is composed once.
  for (size_t n = 0; n < count; ++n) {
    chain.clear();
    for (size_t at = n; !done[at];) {
      chain.push_back(at);
      int32_t parent = model.nodes[at].parent;
      if (parent < 0 || size_t(parent) >= count || chain.size() > count) break;
      at = size_t(parent);
    }
    for (size_t k = chain.size(); k-- > 0;) {
      size_t at = chain[k];
      if (done[at]) continue;
      int32_t parent = model.nodes[at].parent;
      Affine local = LocalTransform(model, model.nodes[at], frame);
      world[at] = parent >= 0 && size_t(parent) < count && done[size_t(parent)] ? world[size_t(parent)] * local : local;
      done[at] = 1;
    }
  }
  std::vector<Matrix4> out;
  out.reserve(count);
  for (const Affine& a : world) out.push_back(ToGl(a));
  return out;
}

Matrix4 Rsm2TextureMatrix(const Rsm2TextureAnimation& animation, float frame) {
  double value[5] = {0, 0, 1, 1, 0};
  for (const Rsm2TextureChannel& channel : animation.channels) {
    if (channel.type < 0 || channel.type > 4 || channel.frames.empty()) continue;
    size_t a, b;
    double t;
    KeysAround(channel.frames, frame, a, b, t);
    double v = channel.frames[a].value + (double(channel.frames[b].value) - channel.frames[a].value) * t;
    if (std::isfinite(v)) value[channel.type] = v;
  }
  double c = std::cos(value[4]), s = std::sin(value[4]);
  Affine m;
  m.m[0][0] = c * value[2];
  m.m[0][1] = -s * value[3];
  m.m[1][0] = s * value[2];
  m.m[1][1] = c * value[3];
  m.t[0] = value[0];
  m.t[1] = value[1];
  return ToGl(m);
}

std::vector<float> Rsm2KeyFrames(const Rsm2Data& model) {
  std::vector<float> frames = {0};
  if (model.animationLength > 0) frames.push_back(float(model.animationLength));
  auto add = [&](const auto& keys) {
    for (const auto& key : keys) frames.push_back(float(key.frame));
  };
  for (const Rsm2NodeData& node : model.nodes) {
    add(node.scaleKeys);
    add(node.rotKeys);
    add(node.posKeys);
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return frames;
}
