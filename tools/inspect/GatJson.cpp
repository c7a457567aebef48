#include "tools/inspect/GatJson.h"

#include <map>
#include <string>

Json GatJson(const GatData& grid) {
  std::map<uint32_t, size_t> types;
  size_t water = 0;
  for (const GatCell& cell : grid.cells) {
    ++types[cell.type];
    water += cell.water ? 1 : 0;
  }
  Json out;
  out["kind"] = "gat";
  out["version"] = VersionText(grid.version);
  out["width"] = grid.width;
  out["height"] = grid.height;
  out["cellCount"] = grid.cells.size();
  // Cells per type, the water bit masked off: 0 walkable, 1 blocked, 5 blocked but shootable across.
  Json counts = Json::object();
  for (const auto& [type, count] : types) counts[std::to_string(type)] = count;
  out["types"] = counts;
  out["waterCells"] = water;
  if (!grid.warning.empty()) out["warning"] = grid.warning;
  return out;
}
