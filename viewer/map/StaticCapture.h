// The runs a placed model's drawing records, each with the modelview matrix it
// would be drawn under relative to the world's frame: what the static tiles carry
// into that frame.
#pragma once

#include <vector>

#include "gamedata/formats/RswData.h"
#include "viewer/model/FaceBatch.h"
#include "viewer/model/RsmModel.h"

// By drawing the instance under a capturing batch in the current context, whose
// modelview matrix must be the identity: the very matrices GL would draw it under.
std::vector<FaceBatch::Captured> CaptureDrawn(const RsmModel& model, const WorldInstance& instance, FaceBatch& capture);

// Worked out without a context, in the order the drawing visits the nodes and
// their runs, by the same transforms in double precision (rotation keys are not
// played: static models have none). For preparing a world's drawing where there
// is no GL, as the fuzzer does.
std::vector<FaceBatch::Captured> CaptureWorkedOut(const RsmModel& model, const WorldInstance& instance);
