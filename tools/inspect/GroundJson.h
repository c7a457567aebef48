// A ground as read, as JSON: its size, textures, surfaces and what cells refer to.
#pragma once

#include <vector>

#include "gamedata/formats/GndData.h"
#include "tools/inspect/InspectJson.h"

Json GroundJson(const GndData& ground, const std::vector<TextureRequest>& textures);
