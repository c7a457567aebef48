// The demo worlds' altitude grids (GAT): two cells a ground cell each way, at the
// ground's own heights, walkable where the ground is level enough, blocked on rock
// and steep slopes, shootable across on the slopes between, and water below the
// world's water level.
#pragma once

#include "gamedata/writers/GatWriter.h"
#include "tools/demo-data/Terrain.h"

// waterLevel as the world or ground stores it (heights grow downwards).
GatFile AltitudeOf(const Terrain& terrain, float waterLevel);
