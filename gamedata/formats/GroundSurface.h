// One textured surface of a ground file, 40 bytes, laid out as the file stores it.
#pragma once

#include <cstdint>

struct GroundSurface {
  // Texture coordinates of the corners, numbered as the cell's heights are.
  float u[4];
  float v[4];
  uint16_t textureIndex;   // into the ground's texture ids
  uint16_t lightmapIndex;  // the lightmap slice the surface shows
  uint8_t color[4];        // B, G, R, A as stored: the surface's tint
};

static_assert(sizeof(GroundSurface) == 40, "a surface is 40 bytes, in the file and in memory");
