// Any bytes as a ground file: the reader must stay inside its buffer, allocate no
// more than the file can hold, and leave tables that drawing can walk safely.
#include <cstddef>
#include <cstdint>

#include "gamedata/formats/GndData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GndData ground;
  ReadResult result = ParseGnd(data, size, ground);
  // A file refused from its header is left empty.
  if (!result.Readable() && (ground.textureCount != 0 || !ground.cells.empty())) __builtin_trap();

  // Every table holds whole records of the file: nothing can be larger than it.
  size_t bytes = ground.textureNames.size() * 80 + ground.lightmaps.size() * 256 + ground.surfaces.size() * 40 +
                 ground.cells.size() * 28;
  if (bytes > size) __builtin_trap();
  if (ground.textureNames.size() != static_cast<size_t>(ground.textureCount) ||
      ground.surfaces.size() != static_cast<size_t>(ground.surfaceCount) ||
      ground.lightmaps.size() != static_cast<size_t>(ground.lightmapCount))
    __builtin_trap();
  if (ground.cells.size() != static_cast<size_t>(ground.width) * static_cast<size_t>(ground.height))
    __builtin_trap();
  // Water zones: at most as many as the grid claims, each at least a 4-byte level of the file.
  if (!ground.waterZones.empty() &&
      (ground.waterZones.size() * 4 > size || ground.waterColumns <= 0 || ground.waterRows <= 0 ||
       ground.waterZones.size() > static_cast<size_t>(ground.waterColumns) * static_cast<size_t>(ground.waterRows)))
    __builtin_trap();

  // The lookups drawing makes for every cell.
  size_t drawable = 0;
  for (const GroundCell& cell : ground.cells)
    for (int32_t index : {cell.topSurface, cell.frontSurface, cell.rightSurface})
      if (const GroundSurface* surface = ground.SurfaceAt(index))
        if (surface->textureIndex < ground.textureNames.size()) ++drawable;
  if (drawable > 3 * ground.cells.size()) __builtin_trap();
  return 0;
}
