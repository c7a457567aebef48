// The water's rules, each in one place: which record, which cells, which picture,
// where the waves stand.
#include "viewer/map/Water.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double DegreesPerTurn = 360;
constexpr double Pi = 3.14159265358979323846;

// The folder of the water's pictures under data\texture: "water" in Korean, CP949 bytes.
constexpr const char* WaterFolder = "\xBF\xF6\xC5\xCD";

WaterPlan OneZone(const WaterSettings& settings) {
  WaterPlan plan;
  plan.columns = 1;
  plan.rows = 1;
  plan.zones.push_back(settings);
  plan.fallback = settings;
  return plan;
}

}  // namespace

const WaterSettings& WaterPlan::Zone(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < zones.size() ? zones[static_cast<size_t>(index)] : fallback;
}

WaterPlan GroundWaterPlan(const GndData& ground) {
  if (!ground.hasWater) return WaterPlan();
  if (ground.waterColumns <= 0 || ground.waterRows <= 0) return OneZone(ground.water);
  WaterPlan plan;
  plan.columns = ground.waterColumns;
  plan.rows = ground.waterRows;
  plan.zones = ground.waterZones;
  plan.fallback = ground.water;
  return plan;
}

WaterPlan WorldWaterPlan(const RswData& world, const GndData& ground) {
  if (ground.hasWater) return GroundWaterPlan(ground);
  if (world.hasWater) return OneZone(world.water);
  return WaterPlan();
}

int32_t WaterZoneOf(const WaterPlan& plan, int32_t groundWidth, int32_t groundHeight, int32_t row, int32_t column) {
  if (!plan.Any()) return 0;
  // More zones than cells across: one cell per zone, the zones past the ground unused.
  int32_t zoneWidth = std::max(1, groundWidth / plan.columns);
  int32_t zoneHeight = std::max(1, groundHeight / plan.rows);
  int32_t zoneColumn = std::min(column / zoneWidth, plan.columns - 1);
  int32_t zoneRow = std::min(row / zoneHeight, plan.rows - 1);
  return static_cast<int32_t>(
      std::min<int64_t>(static_cast<int64_t>(zoneRow) * plan.columns + zoneColumn, INT32_MAX));
}

bool CellReachesWater(const GroundCell& cell, const WaterSettings& zone) {
  // The wave height's sign only turns the sine round; its size is how far up the waves reach.
  float highestWave = zone.level - std::fabs(zone.waveHeight);
  // A NaN corner or level compares false: no water over it.
  return std::any_of(std::begin(cell.heights), std::end(cell.heights), [&](float h) { return h >= highestWave; });
}

int32_t WaterTextureFrame(double seconds, int32_t textureCycle) {
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  int32_t cycle = textureCycle > 0 ? textureCycle : DefaultWaterTextureCycle;
  double ticks = std::floor(seconds * WaterTicksPerSecond / cycle);
  return static_cast<int32_t>(std::fmod(ticks, WaterFrameCount));
}

std::string WaterTextureName(int32_t type, int32_t frame) {
  char name[64];
  std::snprintf(name, sizeof name, "%s\\water%d%02d.jpg", WaterFolder, static_cast<int>(type), static_cast<int>(frame));
  return name;
}

float WavePhase(double seconds, float waveSpeed) {
  if (!std::isfinite(seconds) || !std::isfinite(waveSpeed)) return 0;
  double phase = std::fmod(seconds * WaterTicksPerSecond * waveSpeed, DegreesPerTurn);
  if (phase > DegreesPerTurn / 2) phase -= DegreesPerTurn;
  if (phase <= -DegreesPerTurn / 2) phase += DegreesPerTurn;
  return static_cast<float>(phase);
}

float WaveOffset(const WaterSettings& zone, float phase, int32_t cornerColumn, int32_t cornerRow) {
  double along = static_cast<double>(cornerColumn) + static_cast<double>(cornerRow);
  // The pitch's turns are taken apart from the phase so large grids keep their precision.
  double degrees = std::fmod(along * zone.wavePitch, DegreesPerTurn) + phase;
  double offset = zone.waveHeight * std::sin(degrees * Pi / 180.0);
  return std::isfinite(offset) ? static_cast<float>(offset) : 0.0f;
}
