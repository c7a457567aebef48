#include "gamedata/formats/RsmKeys.h"

#include <cmath>

namespace {

Quaternion Normalized(float x, float y, float z, float w) {
  double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  // A zero blend stays zero: its key matrix is the identity.
  if (!(length > 0)) return {x, y, z, w};
  return {float(x / length), float(y / length), float(z / length), float(w / length)};
}

Quaternion Normalized(const RsmRotKey& key) { return Normalized(key.x, key.y, key.z, key.w); }

}  // namespace

Quaternion KeyRotation(const std::vector<RsmRotKey>& keys, int32_t clock) {
  size_t count = keys.size();
  if (count == 0) return {};
  size_t later = 0;
  while (later < count && keys[later].frame <= clock) ++later;
  if (later == 0) return Normalized(keys[0]);
  // Past the last key the blend runs from the first key to the second.
  size_t e = later == count ? 0 : later - 1;
  size_t next = e + 1 == count ? 0 : e + 1;
  // Frames are differenced in 64 bits: hostile frames must not overflow.
  int64_t interval = int64_t(keys[next].frame) - keys[e].frame;
  if (interval == 0) return Normalized(keys[e]);
  float t = float(int64_t(clock) - keys[e].frame) / float(interval);
  const RsmRotKey& a = keys[e];
  const RsmRotKey& b = keys[next];
  return Normalized((1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y, (1 - t) * a.z + t * b.z,
                    (1 - t) * a.w + t * b.w);
}

int32_t NextClock(const std::vector<RsmRotKey>& keys, int32_t clock) {
  if (keys.empty()) return clock;
  int64_t advanced = int64_t(clock) + 100;
  return advanced >= keys.back().frame ? 0 : int32_t(advanced);
}
