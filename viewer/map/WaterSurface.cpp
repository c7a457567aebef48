// Loading the water: the cells it lies over and the pictures of its types.
#include "viewer/map/WaterSurface.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

void WaterSurface::Load(const WaterPlan& plan, const GndData& ground, const std::string& gameFolder,
                        const TextureMaker& maker) {
  *this = WaterSurface();
  if (!plan.Any() || ground.width <= 0 || ground.height <= 0) return;
  width = ground.width;
  height = ground.height;

  std::unordered_map<int32_t, size_t> zoneAt;  // zone index -> entry of zones
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      size_t index = static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c);
      if (index >= ground.cells.size()) break;
      const GroundCell& cell = ground.cells[index];
      if (!ground.SurfaceAt(cell.topSurface)) continue;
      int32_t zoneIndex = WaterZoneOf(plan, width, height, r, c);
      const WaterSettings& settings = plan.Zone(zoneIndex);
      if (!CellReachesWater(cell, settings)) continue;
      auto found = zoneAt.find(zoneIndex);
      if (found == zoneAt.end()) {
        found = zoneAt.emplace(zoneIndex, zones.size()).first;
        zones.push_back(Zone{settings, -1, {}});
      }
      zones[found->second].cells.push_back(Cell{r, c});
      ++cellCount;
    }
  }

  for (Zone& zone : zones) {
    int32_t low = INT32_MAX, high = 0;
    for (const Cell& cell : zone.cells) {
      low = std::min(low, cell.column + cell.row);
      high = std::max(high, cell.column + cell.row + 2);
    }
    zone.firstDiagonal = low;
    zone.diagonalCount = high - low + 1;
  }

  // The pictures of each type some zone shows, once per type.
  for (Zone& zone : zones) {
    for (size_t p = 0; p < pictures.size() && zone.pictures < 0; ++p)
      if (pictures[p].type == zone.settings.type) zone.pictures = static_cast<int32_t>(p);
    if (zone.pictures >= 0 || pictures.size() >= MaxWaterTypes) continue;
    Pictures made;
    made.type = zone.settings.type;
    if (maker.generate) maker.generate(WaterFrameCount, made.textures.data());
    for (int32_t frame = 0; frame < WaterFrameCount; ++frame)
      made.made[static_cast<size_t>(frame)] =
          maker.createJpeg &&
          maker.createJpeg(gameFolder, WaterTextureName(made.type, frame), made.textures[static_cast<size_t>(frame)]);
    zone.pictures = static_cast<int32_t>(pictures.size());
    pictures.push_back(made);
  }
}

const WaterSurface::Zone* WaterSurface::ZoneOfCell(int32_t row, int32_t column) const {
  for (const Zone& zone : zones)
    for (const Cell& cell : zone.cells)
      if (cell.row == row && cell.column == column) return &zone;
  return nullptr;
}

bool WaterSurface::PictureAt(int32_t row, int32_t column, double seconds, uint32_t& texture, bool& made) const {
  const Zone* zone = ZoneOfCell(row, column);
  if (!zone) return false;
  texture = 0;
  made = false;
  if (zone->pictures >= 0) {
    const Pictures& set = pictures[static_cast<size_t>(zone->pictures)];
    size_t frame = static_cast<size_t>(WaterTextureFrame(seconds, zone->settings.textureCycle));
    texture = set.textures[frame];
    made = set.made[frame];
  }
  return true;
}
