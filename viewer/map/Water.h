// The map's water as the drawing sees it: which record holds it, which cells it
// lies over, where each corner of its surface is at a moment and which picture it
// shows then. Plain arithmetic over the records as read, so all of it is tested
// without OpenGL; WaterSurface draws what it says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/GndData.h"
#include "gamedata/formats/RswData.h"
#include "gamedata/formats/WaterSettings.h"

// The water over a ground: the cell grid split into columns x rows zones of
// equal size, each with its own settings. No zones: no water.
struct WaterPlan {
  int32_t columns = 0;
  int32_t rows = 0;
  // Row by row, at most columns x rows; a zone past the end (a file cut short)
  // takes fallback.
  std::vector<WaterSettings> zones;
  WaterSettings fallback;

  bool Any() const { return columns > 0 && rows > 0; }
  const WaterSettings& Zone(int32_t index) const;
};

// A ground of 1.8 or 1.9 carries its own zones; a file that stores no zone grid
// (columns or rows not positive) has one zone of its default record. Older
// grounds have none.
WaterPlan GroundWaterPlan(const GndData& ground);

// A world shows its ground's water when the ground carries some: a ground of 1.8
// or later is made for the water in the ground, and the same ground then looks
// the same alone and in its world, whatever the version of the world file.
// Otherwise a world file before 2.6 lays its one water block over the whole map,
// at whatever level it gives (0 included).
WaterPlan WorldWaterPlan(const RswData& world, const GndData& ground);

// The zone a cell lies in: the grid divided by integer division, the last column
// and row of zones taking what is left over; row r counted in the file's order.
int32_t WaterZoneOf(const WaterPlan& plan, int32_t groundWidth, int32_t groundHeight, int32_t row, int32_t column);

// Whether water is drawn over a cell with a top surface: unless all its corners
// lie above the highest the waves reach, the level less the wave height
// (heights grow downwards, so above is smaller).
bool CellReachesWater(const GroundCell& cell, const WaterSettings& zone);

// Pictures per animation: water<type>00.jpg to water<type>31.jpg.
constexpr int32_t WaterFrameCount = 32;
// What the water's pictures and waves are timed by: the game's frames at 60 a second.
constexpr double WaterTicksPerSecond = 60;
// Rendered frames per picture when a file gives none that can be used.
constexpr int32_t DefaultWaterTextureCycle = 3;

// The picture shown at a moment: one more every textureCycle ticks, round the 32.
int32_t WaterTextureFrame(double seconds, int32_t textureCycle);

// data\texture\<CP949 "water">\water<type><frame, two digits>.jpg, relative to data\texture.
std::string WaterTextureName(int32_t type, int32_t frame);

// The waves' phase in degrees at a moment: the wave speed each tick, kept within
// (-180, 180] as it wraps past 180.
float WavePhase(double seconds, float waveSpeed);

// How far a corner of the surface lies from the level, in the ground's height
// units: a sine along the diagonal (1, 1) of the cell grid, the pitch in degrees
// per cell, the wave height its amplitude.
float WaveOffset(const WaterSettings& zone, float phase, int32_t cornerColumn, int32_t cornerRow);

// The blending of the surface over what lies beneath: 144 of 255.
constexpr float WaterAlpha = 144.0f / 255.0f;
// The colour of water whose picture is missing: a plain blue, blended as the pictures are.
constexpr float PlainWaterColour[3] = {0.20f, 0.40f, 0.75f};
