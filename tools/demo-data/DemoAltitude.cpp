#include "tools/demo-data/DemoAltitude.h"

#include <algorithm>

#include "tools/demo-data/DemoGrounds.h"

namespace {

// Rise per unit across a cell: past the first a player can't walk, past the second not even shoot.
constexpr float WalkableSlope = 1.0f, ShootableSlope = 2.5f;

}  // namespace

GatFile AltitudeOf(const Terrain& terrain, float waterLevel) {
  GatFile file;
  file.minor = 3;
  file.width = terrain.Width() * 2;
  file.height = terrain.Height() * 2;
  file.cells.resize(static_cast<size_t>(file.width) * static_cast<size_t>(file.height));
  for (int r = 0; r < terrain.Height(); ++r) {
    for (int c = 0; c < terrain.Width(); ++c) {
      const Terrain::CellData& cube = terrain.Cell(c, r);
      const auto& h = cube.corners;
      // The cube's corners split in two each way: its quarters' corners lie on its bilinear surface.
      auto at = [&h](float u, float v) {
        return h[0] * (1 - u) * (1 - v) + h[1] * u * (1 - v) + h[2] * (1 - u) * v + h[3] * u * v;
      };
      const float slope = terrain.Slope(c, r);
      uint32_t type = 0;
      if (cube.material == Rock || cube.material == Cliff || slope > ShootableSlope) type = 1;
      else if (slope > WalkableSlope) type = 5;
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          GatCell& cell = file.cells[static_cast<size_t>(2 * r + j) * file.width + 2 * c + i];
          const float u0 = i * 0.5f, v0 = j * 0.5f;
          cell.heights = {at(u0, v0), at(u0 + 0.5f, v0), at(u0, v0 + 0.5f), at(u0 + 0.5f, v0 + 0.5f)};
          cell.type = type;
          // Below the water's level (a larger height is lower) the cell lies in water.
          const float deepest = *std::max_element(cell.heights.begin(), cell.heights.end());
          cell.water = deepest > waterLevel;
        }
      }
    }
  }
  return file;
}
