// Any bytes as a model file: the reader must stay inside its buffer, allocate no
// more than the file can hold and leave a tree that drawing can walk safely. The
// key arithmetic runs over every node's keys under the sanitizers too.
#include <cstddef>
#include <cstdint>

#include "gamedata/formats/RsmData.h"
#include "gamedata/formats/RsmKeys.h"
#include "gamedata/formats/RsmMatrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RsmData model;
  ReadResult result = ParseRsm(data, size, model);
  // A file refused from its header is left empty.
  if (!result.Readable() && (model.nodeCount != 0 || model.textureCount != 0)) __builtin_trap();

  if (model.nodeCount < 0 || model.nodeCount > RsmMaxNodes) __builtin_trap();
  if (model.nodes.size() != static_cast<size_t>(model.nodeCount) ||
      model.parents.size() != static_cast<size_t>(model.nodeCount))
    __builtin_trap();
  if (model.textureNames.size() != static_cast<size_t>(model.textureCount)) __builtin_trap();
  size_t bytes = model.textureNames.size() * 40;
  for (int i = 0; i < model.nodeCount; ++i) {
    const RsmNodeData& node = model.nodes[i];
    if (model.parents[i] < -1 || model.parents[i] >= model.nodeCount) __builtin_trap();
    if (node.vertices.size() != static_cast<size_t>(node.vertexCount) ||
        node.faces.size() != static_cast<size_t>(node.faceCount) ||
        node.textureIndices.size() != static_cast<size_t>(node.textureCount) ||
        node.rotKeys.size() != static_cast<size_t>(node.rotKeyCount))
      __builtin_trap();
    bytes += node.textureIndices.size() * 4 + node.vertices.size() * 12 + node.texCoords.size() * 12 +
             node.faces.size() * 24 + node.rotKeys.size() * 20;

    // Three draws' worth of the clock, as the drawing plays the keys.
    int32_t clock = 0;
    for (int frame = 0; frame < 3; ++frame) {
      Quaternion q = KeyRotation(node.rotKeys, clock);
      KeyMatrix(q.x, q.y, q.z, q.w);
      clock = NextClock(node.rotKeys, clock);
    }
  }
  // Every array holds whole records of the file.
  if (bytes > size) __builtin_trap();
  return 0;
}
