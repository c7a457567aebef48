#include "tools/demo-data/GroundLighting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "gamedata/formats/LightmapSlice.h"
#include "tools/demo-data/DemoGrounds.h"
#include "tools/demo-data/DemoModels.h"
#include "tools/demo-data/DemoSecondModels.h"
#include "tools/demo-data/Noise.h"

namespace {

constexpr float Pi = 3.14159265358979f;

struct Vec {
  float x, up, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.up + b.up, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.up - b.up, a.z - b.z}; }
Vec operator*(Vec a, float s) { return {a.x * s, a.up * s, a.z * s}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.up * b.up + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.up * b.z - a.z * b.up, a.z * b.x - a.x * b.z, a.x * b.up - a.up * b.x}; }
Vec Normalized(Vec a) { return a * (1.0f / std::sqrt(Dot(a, a))); }

// The sun the textures' own shading assumes: behind the starting camera's left shoulder.
const Vec TowardsSun = Normalized({-0.45f, 0.75f, -0.5f});
constexpr float Ambient = 0.55f;  // what a texel in shadow keeps
constexpr float RayStep = 1.5f;
constexpr float RayReach = 260.0f;
constexpr float InnerTexels = LightmapSlice::Texels - 2 * LightmapSlice::Border;

// A model's shape as boxes in its own frame (y up), before its scale and turn.
struct ModelBox {
  float offsetX, offsetZ, halfX, halfZ, low, high;
};

std::vector<ModelBox> ShapeOf(const std::string& model) {
  using namespace ModelName;
  if (model == Pine) return {{0, 0, 1.5f, 1.5f, 0, 8}, {0, 0, 6, 6, 6, 40}};
  if (model == Oak) return {{0, 0, 2, 2, 0, 12}, {0, 0, 10, 10, 12, 37}};
  if (model == Bush) return {{0, 0, 5, 5, 0, 10}};
  if (model == Boulder) return {{0, 0, 6, 5, 0, 7}};
  if (model == Cottage) return {{0, 0, 13, 7, 0, 18}};
  if (model == Manor) return {{0, 0, 19, 13, 0, 33}};
  if (model == Windmill) return {{0, 0, 8, 8, 0, 48}};
  if (model == Fence) return {{0, 0, 10.5f, 0.7f, 0, 7}};
  if (model == Barrel) return {{0, 0, 3.2f, 3.2f, 0, 8}};
  if (model == Crystal) return {{0, 0, 6, 6, 0, 3}, {0, 0, 3, 3, 3, 18}};
  if (model == Pillar) return {{0, 0, 3.5f, 3.5f, 0, 32}};
  if (model == Arch) return {{-13, 0, 3, 3, 0, 26}, {13, 0, 3, 3, 0, 26}, {0, 0, 19, 4, 26, 32}};
  if (model == SecondModelName::WindPump) return {{0, 0, 5, 5, 0, 32}};
  if (model == SecondModelName::Banner) return {{0, 0, 0.6f, 0.6f, 0, 24}};
  return {};  // the lantern never arrived
}

// The ground's heights (y up) and the casters, bucketed by cell for the rays.
class Scene {
 public:
  Scene(const Terrain& terrainIn, const GroundLighting& lighting) : terrain(terrainIn), casters(lighting.casters) {
    buckets.resize(static_cast<size_t>(terrain.Width()) * terrain.Height());
    for (size_t i = 0; i < casters.size(); ++i) {
      const ShadowBox& box = casters[i];
      float reach = std::hypot(std::fabs(box.offsetX) + box.halfX, std::fabs(box.offsetZ) + box.halfZ);
      int c0 = terrain.ColumnAt(box.x - reach), c1 = terrain.ColumnAt(box.x + reach);
      int r0 = terrain.RowAt(box.z - reach), r1 = terrain.RowAt(box.z + reach);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) buckets[static_cast<size_t>(r) * terrain.Width() + c].push_back(i);
      top = std::max(top, box.high);
    }
    for (int r = 0; r < terrain.Height(); ++r)
      for (int c = 0; c < terrain.Width(); ++c)
        for (float h : terrain.Cell(c, r).corners) top = std::max(top, -h);
  }

  // Whether the way from the point towards the sun meets the ground or a caster.
  bool InShadow(Vec from) const {
    for (float t = RayStep; t < RayReach; t += RayStep) {
      Vec at = from + TowardsSun * t;
      if (at.up > top) return false;
      float left = terrain.CornerX(0), near = terrain.CornerZ(0);
      float fc = (at.x - left) / 10.0f, fr = (at.z - near) / 10.0f;
      if (fc < 0 || fr < 0 || fc >= static_cast<float>(terrain.Width()) || fr >= static_cast<float>(terrain.Height()))
        return false;
      int c = static_cast<int>(fc), r = static_cast<int>(fr);
      if (at.up < GroundUp(c, r, fc - static_cast<float>(c), fr - static_cast<float>(r))) return true;
      for (size_t i : buckets[static_cast<size_t>(r) * terrain.Width() + c])
        if (Inside(casters[i], at)) return true;
    }
    return false;
  }

 private:
  float GroundUp(int c, int r, float a, float b) const {
    const auto& h = terrain.Cell(c, r).corners;
    return -((1 - a) * (1 - b) * h[0] + a * (1 - b) * h[1] + (1 - a) * b * h[2] + a * b * h[3]);
  }

  // Into the box's own frame: the world turns a model by the turn about the vertical.
  static bool Inside(const ShadowBox& box, Vec at) {
    if (at.up < box.low || at.up > box.high) return false;
    float turn = box.turn * Pi / 180.0f, cs = std::cos(turn), sn = std::sin(turn);
    float dx = at.x - box.x, dz = at.z - box.z;
    float lx = dx * cs - dz * sn - box.offsetX, lz = dx * sn + dz * cs - box.offsetZ;
    return std::fabs(lx) < box.halfX && std::fabs(lz) < box.halfZ;
  }

  const Terrain& terrain;
  const std::vector<ShadowBox>& casters;
  std::vector<std::vector<size_t>> buckets;
  float top = -1e9f;
};

using Slice = std::array<uint8_t, 256>;

Slice WhiteSlice() {
  Slice slice{};
  std::fill(slice.begin(), slice.begin() + static_cast<long>(LightmapSlice::ColorOffset), uint8_t{255});
  return slice;
}

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(255.0f * Clamp01(value))); }

// One surface's slice from its corners (y up, numbered as the surface's texture corners)
// and the side it shows.
Slice BakeSlice(const Scene& scene, const GroundLighting& lighting, const std::array<Vec, 4>& p, Vec facing) {
  Slice slice{};
  // Flat ground in full sun is white; slopes turned from the sun shade towards ambient.
  float lambert = Clamp01(Dot(facing, TowardsSun) / TowardsSun.up);
  for (int y = 0; y < LightmapSlice::Texels; ++y) {
    for (int x = 0; x < LightmapSlice::Texels; ++x) {
      // Texel centres across the surface; the guard ring lies just beyond its edges.
      float a = (static_cast<float>(x) + 0.5f - LightmapSlice::Border) / InnerTexels;
      float b = (static_cast<float>(y) + 0.5f - LightmapSlice::Border) / InnerTexels;
      Vec at = p[0] * ((1 - a) * (1 - b)) + p[1] * (a * (1 - b)) + p[2] * ((1 - a) * b) + p[3] * (a * b);
      bool shadow = lambert <= 0 || scene.InShadow(at + facing * 0.3f);
      slice[LightmapSlice::ShadowAt(x, y)] = Byte(Ambient + (1 - Ambient) * (shadow ? 0 : lambert));
      float rgb[3] = {0, 0, 0};
      for (const GlowLight& light : lighting.lights) {
        Vec d = at - Vec{light.x, light.up, light.z};
        float fade = 1 - std::sqrt(Dot(d, d)) / light.range;
        if (fade <= 0) continue;
        for (int k = 0; k < 3; ++k) rgb[k] += light.rgb[k] * fade * fade;
      }
      for (size_t k = 0; k < 3; ++k) slice[LightmapSlice::ColorAt(x, y) + k] = Byte(rgb[k]);
    }
  }
  return slice;
}

// A faint warm or cool tint over the land, stored B, G, R, A.
std::array<uint8_t, 4> TintAt(float x, float z) {
  float n = FractalNoise(x / 70.0f + 5.0f, z / 70.0f + 5.0f, 2, 61);
  float warm = Clamp01((n - 0.5f) * 2.5f), cool = Clamp01((0.5f - n) * 2.5f);
  return {Byte(1 - 0.07f * warm), Byte(1 - 0.02f * warm - 0.02f * cool), Byte(1 - 0.05f * cool), 255};
}

}  // namespace

GroundLighting LightingOf(const RswFile& world) {
  GroundLighting lighting;
  for (const RswObject& object : world.objects) {
    float up = -object.position[1];
    if (object.type == static_cast<int32_t>(RswObjectType::Light)) {
      lighting.lights.push_back({object.position[0], up, object.position[2],
                                 {object.colour[0], object.colour[1], object.colour[2]}, object.range});
      continue;
    }
    if (object.type != static_cast<int32_t>(RswObjectType::Model)) continue;
    const float* s = object.scale;
    for (const ModelBox& shape : ShapeOf(object.modelName))
      lighting.casters.push_back({object.position[0], object.position[2], object.rotation[1], up + shape.low * s[1],
                                  up + shape.high * s[1], shape.halfX * s[0], shape.halfZ * s[2],
                                  shape.offsetX * s[0], shape.offsetZ * s[2]});
    // The crystals glow a cold blue on the sand round them.
    if (object.modelName == ModelName::Crystal)
      lighting.lights.push_back({object.position[0], up + 8 * s[1], object.position[2], {0.25f, 0.45f, 0.8f},
                                 28 * s[0]});
  }
  return lighting;
}

void BakeLightmaps(const Terrain& terrain, const GroundLighting& lighting, GndFile& file) {
  Scene scene(terrain, lighting);
  file.lightmaps = {WhiteSlice()};
  file.lightmapCount = 1;
  std::map<Slice, uint16_t> stored = {{file.lightmaps[0], 0}};
  auto sliceNumber = [&](const Slice& slice) {
    auto found = stored.find(slice);
    if (found != stored.end()) return found->second;
    if (file.lightmaps.size() > UINT16_MAX) return uint16_t{0};  // a slice number is 16 bits
    file.lightmaps.push_back(slice);
    uint16_t number = static_cast<uint16_t>(file.lightmaps.size() - 1);
    stored.emplace(slice, number);
    return number;
  };
  // Cells share surfaces; a surface keeps its number for the first cell and is copied for
  // any later one whose slice or colour differs.
  std::vector<bool> claimed(file.surfaces.size(), false);
  std::map<std::tuple<int32_t, uint16_t, uint32_t>, int32_t> copies;
  auto assign = [&](int32_t& surfaceNumber, uint16_t slice, std::array<uint8_t, 4> tint) {
    size_t index = static_cast<size_t>(surfaceNumber);
    uint32_t tintKey;
    std::memcpy(&tintKey, tint.data(), sizeof tintKey);
    auto key = std::make_tuple(surfaceNumber, slice, tintKey);
    auto found = copies.find(key);
    if (found != copies.end()) {
      surfaceNumber = found->second;
      return;
    }
    GroundSurface surface = file.surfaces[index];
    surface.lightmapIndex = slice;
    std::memcpy(surface.color, tint.data(), sizeof surface.color);
    int32_t number = surfaceNumber;
    if (!claimed[index]) {
      claimed[index] = true;
      file.surfaces[index] = surface;
    } else {
      file.surfaces.push_back(surface);
      number = static_cast<int32_t>(file.surfaces.size() - 1);
    }
    copies.emplace(key, number);
    surfaceNumber = number;
  };

  const std::array<uint8_t, 4> white = {255, 255, 255, 255};
  for (int r = 0; r < terrain.Height(); ++r) {
    for (int c = 0; c < terrain.Width(); ++c) {
      GroundCell& cell = file.cells[static_cast<size_t>(r) * terrain.Width() + c];
      const auto& h = terrain.Cell(c, r).corners;
      float x0 = terrain.CornerX(c), x1 = terrain.CornerX(c + 1), z0 = terrain.CornerZ(r), z1 = terrain.CornerZ(r + 1);
      bool water = terrain.Cell(c, r).material == Water;
      std::array<Vec, 4> top = {Vec{x0, -h[0], z0}, Vec{x1, -h[1], z0}, Vec{x0, -h[2], z1}, Vec{x1, -h[3], z1}};
      Vec up = Normalized(Cross(top[2] - top[0], top[1] - top[0]));
      uint16_t slice = water ? 0 : sliceNumber(BakeSlice(scene, lighting, top, up));
      assign(cell.topSurface, slice, water ? white : TintAt(terrain.CentreX(c), terrain.CentreZ(r)));
      if (cell.frontSurface >= 0) {
        const auto& n = terrain.Cell(c, r + 1).corners;
        bool thisHigher = h[2] + h[3] < n[0] + n[1];
        std::array<Vec, 4> wall = {Vec{x0, -h[2], z1}, Vec{x1, -h[3], z1}, Vec{x0, -n[0], z1}, Vec{x1, -n[1], z1}};
        assign(cell.frontSurface, sliceNumber(BakeSlice(scene, lighting, wall, {0, 0, thisHigher ? 1.0f : -1.0f})),
               white);
      }
      if (cell.rightSurface >= 0) {
        const auto& n = terrain.Cell(c + 1, r).corners;
        bool thisHigher = h[1] + h[3] < n[0] + n[2];
        std::array<Vec, 4> wall = {Vec{x1, -h[3], z1}, Vec{x1, -h[1], z0}, Vec{x1, -n[2], z1}, Vec{x1, -n[0], z0}};
        assign(cell.rightSurface, sliceNumber(BakeSlice(scene, lighting, wall, {thisHigher ? 1.0f : -1.0f, 0, 0})),
               white);
      }
    }
  }
  file.lightmapCount = static_cast<int32_t>(file.lightmaps.size());
}
