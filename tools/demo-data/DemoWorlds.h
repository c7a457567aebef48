// The demo's two world files: the meadow village and the desert ruins.
#pragma once

#include "gamedata/writers/RswWriter.h"
#include "tools/demo-data/Terrain.h"

namespace WorldName {
constexpr const char* Meadow = "meadow.rsw";
constexpr const char* Ruins = "ruins.rsw";
}  // namespace WorldName

RswFile MeadowWorld(const Terrain& meadow);
RswFile RuinsWorld(const Terrain& ruins);
