// Rotation key frames of a node: which rotation a clock value shows, and how the
// clock moves on. The clock counts draws (100 per draw), not time.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedata/formats/RsmRecords.h"

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
};

// The normalised blend of the key at or before clock and the key after it.
// Keys with the same frame around the clock (or a single key) show that key's
// own rotation; a clock before the first key's frame shows the first key.
// No keys give the identity.
Quaternion KeyRotation(const std::vector<RsmRotKey>& keys, int32_t clock);

// clock + 100, or 0 once that reaches the last key's frame.
int32_t NextClock(const std::vector<RsmRotKey>& keys, int32_t clock);
