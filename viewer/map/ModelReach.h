// Where a model's drawing can reach, in the model's own drawing frame (before the
// placement): an axis-aligned box around every vertex its nodes can carry, with
// animated nodes swept through every rotation they could show.
#pragma once

#include "gamedata/math/Vec3.h"
#include "viewer/model/RsmModel.h"

struct ModelReach {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  bool empty = true;  // nothing is drawn
};

ModelReach ComputeModelReach(const RsmModel& model);
