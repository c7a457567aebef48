#include "tools/demo-data/DemoGrounds.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/demo-data/DemoTextures.h"
#include "tools/demo-data/Noise.h"

namespace {

float Gauss(float x, float z, float cx, float cz, float sigma) {
  float dx = x - cx, dz = z - cz;
  return std::exp(-(dx * dx + dz * dz) / (2 * sigma * sigma));
}

float Distance(float x, float z, float cx, float cz) { return std::hypot(x - cx, z - cz); }

float DistanceToSegment(float x, float z, float ax, float az, float bx, float bz) {
  float dx = bx - ax, dz = bz - az;
  float t = Clamp01(((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz));
  return Distance(x, z, ax + t * dx, az + t * dz);
}

// Every corner of a cell from the function, as the constructor does it.
template <typename HeightFunction>
void Reshape(Terrain& terrain, int c, int r, HeightFunction height) {
  for (int k = 0; k < 4; ++k)
    terrain.Cell(c, r).corners[k] = height(terrain.CornerX(c + (k & 1)), terrain.CornerZ(r + (k >> 1)));
}

float Average(const std::array<float, 4>& h) { return (h[0] + h[1] + h[2] + h[3]) * 0.25f; }

bool AllAt(const std::array<float, 4>& h, float level) {
  return std::all_of(h.begin(), h.end(), [level](float v) { return std::fabs(v - level) < 0.01f; });
}

// Heights grow downwards: a cell wholly at or below a level.
bool AllBelow(const std::array<float, 4>& h, float level) {
  return std::all_of(h.begin(), h.end(), [level](float v) { return v > level - 0.01f; });
}

constexpr float RuinsWater = 5.0f;

float MeadowHeight(float x, float z) {
  using namespace MeadowMark;
  float rim = -80.0f * SmoothStep(0.5f, 1.15f, std::hypot(x, z) / 320.0f);
  float rolling = -22.0f * (FractalNoise(x / 85.0f + 40.0f, z / 85.0f + 40.0f, 3, 5) - 0.5f);
  float h = rim + rolling - 20.0f * Gauss(x, z, MillHillX, MillHillZ, 45);
  float village = 1.0f - SmoothStep(30, 160, Distance(x, z, VillageX, VillageZ));
  h = h * (1 - village) - 6.0f * village;
  // The pond's basin, down to about 20 below its water.
  h += 26.0f * Gauss(x, z, PondX, PondZ, 30);
  return h;
}

struct Mesa {
  float x, z, radius, top;
};
constexpr Mesa RuinsMesas[] = {{175, 270, 80, -48}, {-200, 235, 72, -36}, {20, 345, 70, -62}, {-250, -40, 60, -30}};

float RuinsHeight(float x, float z) {
  using namespace RuinsMark;
  float rim = -55.0f * SmoothStep(0.5f, 1.15f, std::hypot(x, z) / 360.0f);
  float dunes = -18.0f * (FractalNoise(x / 60.0f + 10.0f, z / 45.0f + 10.0f, 3, 9) - 0.5f);
  float h = rim + dunes;
  float plaza = 1.0f - SmoothStep(PlazaRadius, PlazaRadius + 30, Distance(x, z, PlazaX, PlazaZ));
  h = h * (1 - plaza) - 3.0f * plaza;
  float oasis = Gauss(x, z, OasisX, OasisZ, 26);
  h += 24.0f * oasis;
  if (oasis > 0.05f && h > RuinsWater) h = RuinsWater;
  return h;
}

// Which mesa a point's cell belongs to (-1 for none): a ragged outline.
int MesaAt(float x, float z) {
  for (int i = 0; i < static_cast<int>(std::size(RuinsMesas)); ++i) {
    const Mesa& m = RuinsMesas[i];
    float ragged = 22.0f * (FractalNoise(x / 40.0f, z / 40.0f, 2, 31 + i) - 0.5f);
    if (Distance(x, z, m.x, m.z) + ragged < m.radius) return i;
  }
  return -1;
}

// A lake in the middle, ringed by hills that rise towards the edges.
float HighlandsHeight(float x, float z) {
  float d = std::hypot(x, z) / 320.0f;
  float bowl = -90.0f * SmoothStep(0.3f, 1.05f, d) + 14.0f * (1.0f - SmoothStep(0.0f, 0.4f, d));
  float hills = -35.0f * (FractalNoise(x / 110.0f + 3.0f, z / 110.0f + 7.0f, 4, 21) - 0.45f);
  return bowl + hills * SmoothStep(0.2f, 0.6f, d);
}

}  // namespace

const std::vector<GroundMaterial>& GroundMaterials() {
  static const std::vector<GroundMaterial> materials = {
      {GroundTexture::Grass},  {GroundTexture::Flowers}, {GroundTexture::Dirt},   {GroundTexture::Rock},
      {GroundTexture::Cliff},  {GroundTexture::Sand},    {GroundTexture::Paving}, {GroundTexture::Water, false}};
  return materials;
}

float DistanceToMeadowPath(float x, float z) {
  using namespace MeadowMark;
  const float path[][2] = {{0, -60}, {-4, 60}, {VillageX, VillageZ - 40}, {VillageX + 40, VillageZ + 20},
                           {MillHillX - 10, MillHillZ - 5}};
  float best = 1e9f;
  for (size_t i = 0; i + 1 < std::size(path); ++i)
    best = std::min(best, DistanceToSegment(x, z, path[i][0], path[i][1], path[i + 1][0], path[i + 1][1]));
  // A branch down to the pond.
  best = std::min(best, DistanceToSegment(x, z, -4, 60, PondX + 30, PondZ - 15));
  return best;
}

Terrain MeadowTerrain() {
  Terrain terrain(64, 64, MeadowHeight);
  for (int r = 0; r < terrain.Height(); ++r)
    for (int c = 0; c < terrain.Width(); ++c) {
      float x = terrain.CentreX(c), z = terrain.CentreZ(r);
      auto& cell = terrain.Cell(c, r);
      // Terraced fields on the left slope: each cell flattened to a step of 7.
      if (x > -270 && x < -130 && z > 90 && z < 300)
        terrain.Flatten(c, r, std::round(Average(cell.corners) / 7.0f) * 7.0f);
      // A rocky ledge on the right, raised from the slope by a wall.
      bool ledge = Distance(x, z, 215, 110) + 20.0f * (FractalNoise(x / 30, z / 30, 2, 17) - 0.5f) < 45;
      if (ledge) Reshape(terrain, c, r, [](float px, float pz) { return MeadowHeight(px, pz) - 14.0f; });

      if (AllBelow(cell.corners, MeadowMark::PondLevel)) cell.material = Water;
      else if (ledge || terrain.Slope(c, r) > 1.6f) cell.material = Rock;
      else if (DistanceToMeadowPath(x, z) < 8) cell.material = Dirt;
      else if (FractalNoise(x / 40, z / 40, 2, 23) > 0.6f) cell.material = Flowers;
      else cell.material = Grass;
    }
  return terrain;
}

Terrain RuinsTerrain() {
  Terrain terrain(72, 72, RuinsHeight);
  using namespace RuinsMark;
  for (int r = 0; r < terrain.Height(); ++r)
    for (int c = 0; c < terrain.Width(); ++c) {
      float x = terrain.CentreX(c), z = terrain.CentreZ(r);
      auto& cell = terrain.Cell(c, r);
      int mesa = MesaAt(x, z);
      if (mesa >= 0) {
        // A flat-topped rock with a second, higher step at its heart.
        const Mesa& m = RuinsMesas[mesa];
        bool heart = Distance(x, z, m.x, m.z) < m.radius * 0.45f;
        float top = m.top - (heart ? 16.0f : 0.0f);
        Reshape(terrain, c, r, [top](float px, float pz) {
          return top - 6.0f * (FractalNoise(px / 50.0f, pz / 50.0f, 2, 41) - 0.5f);
        });
      }
      float plaza = Distance(x, z, PlazaX, PlazaZ);
      if (AllAt(cell.corners, RuinsWater)) cell.material = Water;
      else if (mesa >= 0) cell.material = Rock;
      else if (plaza < PlazaRadius && std::fabs(x - PlazaX) < 45) cell.material = Paving;
      else if (Distance(x, z, OasisX, OasisZ) < 60) cell.material = Grass;
      else if (terrain.Slope(c, r) > 0.9f) cell.material = Rock;
      else cell.material = Sand;
    }
  return terrain;
}

Terrain HighlandsTerrain() {
  Terrain terrain(64, 64, HighlandsHeight);
  for (int r = 0; r < terrain.Height(); ++r)
    for (int c = 0; c < terrain.Width(); ++c) {
      float x = terrain.CentreX(c), z = terrain.CentreZ(r);
      auto& cell = terrain.Cell(c, r);
      // Terraces where the noise says so: field steps of 6 with walls between.
      bool terraced = FractalNoise(x / 90.0f, z / 90.0f, 2, 51) > 0.45f;
      if (terraced) terrain.Flatten(c, r, std::round(Average(cell.corners) / 6.0f) * 6.0f);
      // The lake's bed follows the bowl below the water the ground carries at 6.
      float lowest = *std::max_element(cell.corners.begin(), cell.corners.end());
      if (lowest > 6.0f) {
        cell.material = Water;
      } else if (terraced) {
        cell.material = Average(cell.corners) < -45.0f ? Rock : (c + r) % 7 == 0 ? Flowers : Grass;
      } else {
        cell.material = terrain.Slope(c, r) > 0.8f ? Rock : Grass;
      }
    }
  return terrain;
}
