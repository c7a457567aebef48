// Any bytes as a world file: records, names and instances stay consistent, and
// no object is read from bytes the file doesn't hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "gamedata/formats/RswData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RswData world;
  ReadResult result = ParseRsw(data, size, world);
  // A file refused from its header is left empty.
  if (!result.Readable() && (world.instanceCount != 0 || !world.groundName.empty())) __builtin_trap();
  // Each object is its 4-byte type and a record of 108 bytes or more.
  size_t objects = world.instances.size() + static_cast<size_t>(world.skippedModelCount) + world.lights.size() +
                   world.sounds.size() + world.effects.size();
  if (world.instances.size() * 252 > size || objects * 112 > size) __builtin_trap();
  // The 2.7 list holds no more values than the bytes do.
  if (world.headerList.size() * 4 > size || world.headerList.size() > static_cast<size_t>(std::max(world.headerListCount, 0)))
    __builtin_trap();
  if (world.objectCount < 0 ? objects != 0 : objects > static_cast<size_t>(world.objectCount)) __builtin_trap();
  if (world.instances.size() != static_cast<size_t>(world.instanceCount) ||
      world.modelNames.size() != static_cast<size_t>(world.modelCount))
    __builtin_trap();
  for (const WorldInstance& instance : world.instances)
    if (instance.modelIndex < 0 || static_cast<size_t>(instance.modelIndex) >= world.modelNames.size())
      __builtin_trap();
  // Each distinct name once, none of them empty.
  std::unordered_set<std::string> names(world.modelNames.begin(), world.modelNames.end());
  if (names.size() != world.modelNames.size() || names.count("")) __builtin_trap();
  return 0;
}
