// A ground as glTF: one mesh per ground texture (tops and walls, laid as the viewer
// lays its quads), the lightmaps as one atlas on a second set of coordinates (the
// shadow as occlusion, the coloured light as emission) and the water as planes at
// their zones' levels.
#pragma once

#include <cstdint>

#include "tools/export/GltfBuilder.h"

class Ground;
class TextureLibrary;
struct WaterPlan;

struct GroundCounts {
  uint64_t triangles = 0;   // of the ground's surfaces
  uint64_t waterCells = 0;  // two triangles each
};

// Adds the ground's nodes under parent, in the world's frame (the ground centred
// on its origin, heights growing upwards).
GroundCounts AddGround(GltfBuilder& builder, TextureLibrary& textures, const Ground& ground, const WaterPlan& water,
                       int parent);
