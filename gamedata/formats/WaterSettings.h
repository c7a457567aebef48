// How a map's water looks and moves: the same six fields, in the same order, in
// a world file's water block (before RSW 2.6) and in a ground's water records
// (GND 1.8 and 1.9).
#pragma once

#include <cstdint>

struct WaterSettings {
  // A field the file leaves out keeps the value the game assumes for it.
  float level = 0;  // height of the surface, growing downwards as the ground's heights do
  int32_t type = 0;  // picks the texture set water<type><frame>.jpg
  float waveHeight = 1;
  float waveSpeed = 2;
  float wavePitch = 50;
  int32_t textureCycle = 3;  // rendered frames per texture frame
};
