#include "tools/inspect/GroundJson.h"

#include <cmath>

Json GroundJson(const GndData& ground, const std::vector<TextureRequest>& textures) {
  Json out;
  out["kind"] = "ground";
  out["version"] = VersionText(ground.version);
  out["width"] = ground.width;
  out["height"] = ground.height;
  out["textureCount"] = ground.textureCount;
  Json list = Json::array();
  for (size_t i = 0; i < textures.size(); ++i) {
    Json texture{{"index", i}, {"name", Text(textures[i].name)}};
    AddTextureFound(texture, textures[i]);
    list.push_back(texture);
  }
  out["textures"] = list;
  out["surfaceCount"] = ground.surfaceCount;
  out["lightmapCount"] = ground.lightmapCount;

  int textureOutOfRange = 0;
  for (const GroundSurface& surface : ground.surfaces)
    if (surface.textureIndex >= ground.textureNames.size()) ++textureOutOfRange;
  out["surfacesWithTextureOutOfRange"] = textureOutOfRange;

  int tops = 0, fronts = 0, rights = 0, missing = 0;
  float lowest = INFINITY, highest = -INFINITY;
  auto count = [&](int32_t index, int& present) {
    if (index == -1) return;
    if (ground.SurfaceAt(index)) ++present;
    else ++missing;
  };
  for (const GroundCell& cell : ground.cells) {
    count(cell.topSurface, tops);
    count(cell.frontSurface, fronts);
    count(cell.rightSurface, rights);
    for (float h : cell.heights) {
      if (!std::isfinite(h)) continue;
      if (h < lowest) lowest = h;
      if (h > highest) highest = h;
    }
  }
  out["cells"] = {{"count", ground.cells.size()},
                  {"withTop", tops},
                  {"withFront", fronts},
                  {"withRight", rights},
                  {"surfaceIndexOutOfRange", missing}};
  // Heights as stored: a larger value is a lower point.
  if (lowest <= highest) out["heights"] = {{"min", Number(lowest)}, {"max", Number(highest)}};
  // From 1.8: the default water, then each zone, row by row.
  if (ground.hasWater) {
    Json water = WaterJson(ground.water);
    water["columns"] = ground.waterColumns;
    water["rows"] = ground.waterRows;
    Json zones = Json::array();
    for (const WaterSettings& zone : ground.waterZones) zones.push_back(WaterJson(zone));
    water["zones"] = zones;
    out["water"] = water;
  }
  return out;
}
