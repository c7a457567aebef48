// How a model's faces take the sun: as the file's shade type asks, once the sun is on.
#pragma once

#include <cstdint>

enum class ModelShading : uint8_t {
  Plain,   // not lit: the full texture colour (the sun off, or shade type 0)
  Flat,    // one normal per face
  Smooth,  // per corner, averaged over the faces that share the vertex and a smoothing group
};

// Shade type 1 is flat and 2 smooth; 0 and any value the files don't use are drawn unlit.
inline ModelShading ShadingOf(int32_t shadeType, bool sunLight) {
  if (!sunLight) return ModelShading::Plain;
  if (shadeType == 1) return ModelShading::Flat;
  if (shadeType == 2) return ModelShading::Smooth;
  return ModelShading::Plain;
}
