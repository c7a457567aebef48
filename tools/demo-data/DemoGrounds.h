// The demo's three grounds, one under each world: the meadow, the ruins and the
// highlands.
#pragma once

#include <vector>

#include "tools/demo-data/Terrain.h"

// The materials every demo ground chooses from (an index into GroundMaterials()).
enum GroundKind { Grass, Flowers, Dirt, Rock, Cliff, Sand, Paving, Water };
const std::vector<GroundMaterial>& GroundMaterials();

namespace GroundName {
constexpr const char* Meadow = "meadow.gnd";
constexpr const char* Ruins = "ruins.gnd";
constexpr const char* Highlands = "highlands.gnd";
}  // namespace GroundName

// Where the meadow's village, pond, path and windmill hill lie: the world
// places its models by the same marks.
namespace MeadowMark {
constexpr float VillageX = 10, VillageZ = 175;
constexpr float PondX = -95, PondZ = 125;
// The pond's water level: its basin sinks below it, and the world's water lies there.
constexpr float PondLevel = 4;
constexpr float MillHillX = 75, MillHillZ = 250;
}  // namespace MeadowMark

namespace RuinsMark {
constexpr float PlazaX = 0, PlazaZ = 190, PlazaRadius = 55;
constexpr float OasisX = -120, OasisZ = 110;
}  // namespace RuinsMark

Terrain MeadowTerrain();
Terrain RuinsTerrain();
Terrain HighlandsTerrain();

// Distance from (x, z) to the meadow's path.
float DistanceToMeadowPath(float x, float z);
