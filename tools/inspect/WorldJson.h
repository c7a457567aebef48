// A world as read, as JSON: its ground, its distinct models and its instances.
#pragma once

#include <vector>

#include "tools/inspect/InspectJson.h"
#include "tools/inspect/WorldRead.h"

Json WorldJson(const WorldFiles& files, const std::vector<TextureRequest>& textures);
