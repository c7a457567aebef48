// Baked light for a demo ground: per texel of every surface's lightmap slice, a ray
// towards a fixed sun over the heights and the placed models' boxes gives the
// shadow, the slope towards the sun a milder shade, and the world's lights and
// glowing models a coloured light. Every surface gets a slice of its own (all-white
// ones share slice 0, and equal slices are stored once) and a faint tint as its colour.
#pragma once

#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tools/demo-data/Terrain.h"

// An upright box that casts shadows, in the viewer's frame with y up.
struct ShadowBox {
  float x, z;            // where the model stands
  float turn;            // degrees about the vertical, as the world file stores it
  float low, high;       // height above the ground's zero of its bottom and top
  float halfX, halfZ;    // half its size across and deep, before the turn
  float offsetX = 0, offsetZ = 0;  // its centre from where the model stands, before the turn
};

// A light that colours the ground round it, fading to nothing at its range.
struct GlowLight {
  float x, up, z;
  float rgb[3];  // 0 to 1
  float range;
};

struct GroundLighting {
  std::vector<ShadowBox> casters;
  std::vector<GlowLight> lights;
};

// The casters of every model the world places (by a rough shape per model file),
// and its light objects and glowing models as lights.
GroundLighting LightingOf(const RswFile& world);

// Gives the ground file its slices and every surface a slice and a colour; surfaces
// that cells share and that now differ are split. Texture coordinates, textures and
// heights are kept, so the plain picture doesn't change.
void BakeLightmaps(const Terrain& terrain, const GroundLighting& lighting, GndFile& file);
