// What a world holds besides its placed models, as JSON: its header and layout,
// water, light and bounds, and its light, sound and effect objects.
#pragma once

#include "gamedata/formats/RswData.h"
#include "tools/inspect/InspectJson.h"

// Which reading of the layout was used: "2.4 as 2.2" or "2.4 as 2.5", "2.6 model
// byte from build 162" or "... 186", and the version alone where no source disagrees.
std::string RswLayoutText(const RswData& world);

// Adds the header, settings and objects to a world's description.
void AddWorldObjects(const RswData& world, Json& out);
