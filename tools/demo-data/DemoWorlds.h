// The demo's world files: the meadow village and the desert ruins, and the
// highlands, a world of the newer version 2.6 on a ground of version 1.9.
#pragma once

#include "gamedata/writers/RswWriter.h"
#include "tools/demo-data/Terrain.h"

namespace WorldName {
constexpr const char* Meadow = "meadow.rsw";
constexpr const char* Ruins = "ruins.rsw";
constexpr const char* Highlands = "highlands.rsw";
}  // namespace WorldName

RswFile MeadowWorld(const Terrain& meadow);
RswFile RuinsWorld(const Terrain& ruins);
// Wind pumps and banners (second-generation models) between the highland lakes.
RswFile HighlandsWorld(const Terrain& highlands);

// Lights, sounds and effects for the views that show them, added once the ground's
// light has been baked from the world, so the ground looks as it did without them.
void AddMeadowSights(RswFile& world, const Terrain& meadow);
void AddRuinsSights(RswFile& world, const Terrain& ruins);
