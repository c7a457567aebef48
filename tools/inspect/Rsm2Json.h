// A second-generation model as read, as JSON: its header, textures, root names
// and per node its parent and how much of each record it holds.
#pragma once

#include <vector>

#include "gamedata/formats/Rsm2Data.h"
#include "tools/inspect/InspectJson.h"

Json Rsm2Json(const Rsm2Data& model, const std::vector<TextureRequest>& textures);
