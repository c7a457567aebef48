// Loading the water: the cells it lies over and the pictures of its types.
#include "viewer/map/WaterSurface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "gamedata/math/CheckedSize.h"
#include "viewer/map/GroundFrame.h"

namespace {

// What a cell under water may take at most: its entry, a frame's four corners of
// five floats, and (were every cell a zone and a block of its own) a zone's and a
// block's records with their lookup entry.
constexpr uint64_t MostBytesPerCell = 8 + 20 * sizeof(float) + 192;

}  // namespace

void WaterSurface::Load(const WaterPlan& plan, const GndData& ground, const std::string& gameFolder,
                        const TextureMaker& maker, DrawingBudget* budget) {
  static_assert(sizeof(Zone) + sizeof(Block) + 48 <= MostBytesPerCell - 8 - 20 * sizeof(float),
                "a cell's worst case covers a zone and a block of its own");
  *this = WaterSurface();
  if (!plan.Any() || ground.width <= 0 || ground.height <= 0) return;
  if (budget) {
    uint64_t under = 0;
    for (int32_t r = 0; r < ground.height; ++r)
      for (int32_t c = 0; c < ground.width; ++c) {
        size_t index = static_cast<size_t>(r) * static_cast<size_t>(ground.width) + static_cast<size_t>(c);
        if (index >= ground.cells.size()) break;
        const GroundCell& cell = ground.cells[index];
        under += ground.SurfaceAt(cell.topSurface) &&
                 CellReachesWater(cell, plan.Zone(WaterZoneOf(plan, ground.width, ground.height, r, c)));
      }
    // A frame's waves: one float per diagonal of the widest zone.
    const uint64_t waveBytes = SizeProduct(SizeSum(static_cast<uint64_t>(ground.width), static_cast<uint64_t>(ground.height), 3), sizeof(float));
    if (!budget->Take(SizeSum(SizeProduct(under, MostBytesPerCell), waveBytes))) return;
  }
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
        zones.push_back(Zone{settings, -1, {}, {}});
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
    BuildBlocks(zone);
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

// Each block's box holds its cells' water as far as the waves move it, widened by
// one unit so that rounding in the plane tests can't make a block decide otherwise
// than its cells' own cubes would.
void WaterSurface::BuildBlocks(Zone& zone) const {
  const int32_t blocksAcross = (width + BlockCells - 1) / BlockCells;
  auto blockOf = [&](const Cell& cell) { return (cell.row / BlockCells) * blocksAcross + cell.column / BlockCells; };
  std::stable_sort(zone.cells.begin(), zone.cells.end(),
                   [&](const Cell& a, const Cell& b) { return blockOf(a) < blockOf(b); });
  zone.blocks.clear();
  const float reach = GroundCellSize + std::fabs(zone.settings.waveHeight) + 1.0f;
  for (size_t i = 0; i < zone.cells.size();) {
    const int32_t block = blockOf(zone.cells[i]);
    size_t end = i;
    int32_t c0 = INT32_MAX, c1 = INT32_MIN, r0 = INT32_MAX, r1 = INT32_MIN;
    for (; end < zone.cells.size() && blockOf(zone.cells[end]) == block; ++end) {
      c0 = std::min(c0, zone.cells[end].column), c1 = std::max(c1, zone.cells[end].column);
      r0 = std::min(r0, zone.cells[end].row), r1 = std::max(r1, zone.cells[end].row);
    }
    // Cell centres run from (c0 + 0.5) to (c1 + 0.5) cells; each cube reaches `reach` beyond its centre.
    const float x0 = (static_cast<float>(c0) + 0.5f) * GroundCellSize - reach, x1 = (static_cast<float>(c1) + 0.5f) * GroundCellSize + reach;
    const float y0 = (static_cast<float>(r0) + 0.5f) * GroundCellSize - reach, y1 = (static_cast<float>(r1) + 0.5f) * GroundCellSize + reach;
    Block entry{};
    entry.center[0] = (x0 + x1) / 2, entry.center[1] = (y0 + y1) / 2, entry.center[2] = zone.settings.level;
    entry.half[0] = (x1 - x0) / 2, entry.half[1] = (y1 - y0) / 2, entry.half[2] = reach;
    entry.first = static_cast<uint32_t>(i);
    entry.count = static_cast<uint32_t>(end - i);
    zone.blocks.push_back(entry);
    i = end;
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
