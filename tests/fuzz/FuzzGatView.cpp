// Any bytes as the altitude grid F7 tints and F9 looks at: the tints never hold
// more quads than the grid has cells, and a ray's cell is always one the grid holds,
// from cameras above, at a slant from each corner and level over the map.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "gamedata/formats/GatData.h"
#include "viewer/map/CellPick.h"
#include "viewer/map/CellTints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GatData grid;
  if (!ParseGat(data, size, grid).Readable()) return 0;
  CellTints tints;
  if (!tints.Build(grid) || tints.Quads() > grid.cells.size()) __builtin_trap();
  const float w = static_cast<float>(grid.width) * GatCellSize, h = static_cast<float>(grid.height) * GatCellSize;
  const GroundRay rays[] = {
      {{w / 2, h / 2, -500}, {0, 0, 1}},        {{-20, -20, -200}, {1, 1, 1}},
      {{w + 20, -20, -200}, {-1, 1, 1}},        {{-20, h + 20, -200}, {1, -1, 1}},
      {{w + 20, h + 20, -200}, {-1, -1, 1}},    {{-10, h / 2, 0}, {1, 0, 0}},
      {{w / 2, -10, 0}, {0, 1, 0.001f}},        {{w / 3, h / 3, 100}, {0.2f, 0.1f, -1}},
  };
  for (const GroundRay& ray : rays) {
    const CellHit hit = PickCell(ray, &grid, nullptr);
    if (hit.hit && (!grid.CellAt(hit.x, hit.y) || !(hit.distance > 0))) __builtin_trap();
  }
  return 0;
}
