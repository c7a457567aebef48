// A model as read, as JSON: textures, the node tree with parents, boxes and
// per-node counts, and what the drawing will leave out.
#pragma once

#include <vector>

#include "gamedata/formats/RsmData.h"
#include "tools/inspect/InspectJson.h"

Json ModelJson(const RsmData& model, const std::vector<TextureRequest>& textures);
