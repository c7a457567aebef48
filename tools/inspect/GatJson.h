// An altitude grid as read, as JSON: its size, how many cells of each type it
// has and how many of them lie in water.
#pragma once

#include "gamedata/formats/GatData.h"
#include "tools/inspect/InspectJson.h"

Json GatJson(const GatData& grid);
