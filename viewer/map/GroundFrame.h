// The frame a ground, and the water over it, is drawn in.
#pragma once

#include <cstdint>

// The edge of one cell in ground-local units.
constexpr float GroundCellSize = 10.0f;

// Pushes the modelview matrix and turns ground-local (x, y, z) into the caller's
// (x, -z, y), centred on its origin: rows run along the caller's z axis and the
// stored heights, which grow downwards, become its up axis. The caller pops.
void BeginGroundFrame(int32_t width, int32_t height);
// The same with the map's origin (its south-west corner) at (-halfX, -halfY) of ground-local units.
void BeginGroundFrameAt(float halfX, float halfY);
