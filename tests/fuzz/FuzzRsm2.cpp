// Any bytes as a second-generation model file: the reader must stay inside its
// buffer, allocate no more than the file can hold, leave a tree without loops,
// and give a record the writer turns into a file that reads back whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/formats/Rsm2Data.h"
#include "gamedata/writers/Rsm2Writer.h"

namespace {

// The least bytes the file must have held for everything the record has.
size_t LeastBytes(const Rsm2Data& model) {
  // The header's fields after the version, and the counts of the lists, may be cut off.
  size_t bytes = 6 + model.rootNames.size() * 4 + (model.hasVolumeBoxCount ? 4 : 0) + model.volumeBoxes.size() * 40;
  for (const std::string& name : model.rootNames) bytes += name.size();
  if (model.version == FileVersion{2, 2}) {
    for (const std::string& name : model.textureNames) bytes += 4 + name.size();
  }
  for (const Rsm2NodeData& node : model.nodes) {
    bytes += 84 + node.name.size() + node.parentName.size() + node.textureIndices.size() * 4 +
             node.vertices.size() * 12 + node.texCoords.size() * 12 +
             (node.scaleKeys.size() + node.rotKeys.size() + node.posKeys.size()) * 20;
    for (const Rsm2Face& face : node.faces) bytes += 24 + face.smoothGroups.size() * 4;
    for (const Rsm2TextureAnimation& animation : node.textureAnimations) {
      bytes += 8;
      for (const Rsm2TextureChannel& channel : animation.channels) bytes += 8 + channel.frames.size() * 8;
    }
  }
  return bytes;
}

void CheckTree(const Rsm2Data& model) {
  size_t count = model.nodes.size();
  for (const Rsm2NodeData& node : model.nodes) {
    if (node.parent < -1 || node.parent >= static_cast<int32_t>(count)) __builtin_trap();
    // Within count steps every chain of parents reaches a root.
    int32_t at = node.parent;
    for (size_t steps = 0; at >= 0; ++steps) {
      if (steps > count) __builtin_trap();
      at = model.nodes[at].parent;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Rsm2Data model;
  ReadResult result = ParseRsm2(data, size, model);
  if (!result.Readable()) {
    // A refused file is left empty.
    if (!model.nodes.empty() || !model.textureNames.empty() || !model.rootNames.empty() || model.readEnd != 0)
      __builtin_trap();
    return 0;
  }
  if (model.readEnd > size || LeastBytes(model) > size) __builtin_trap();
  if (model.version == FileVersion{2, 3}) {
    // Version 2.3 gathers the names: every slot points into the list.
    for (const Rsm2NodeData& node : model.nodes)
      for (int32_t index : node.textureIndices)
        if (index < 0 || static_cast<size_t>(index) >= model.textureNames.size()) __builtin_trap();
  }
  CheckTree(model);

  // Whatever was read, written again it reads back whole and writes the same bytes.
  std::vector<uint8_t> written = WriteRsm2(model);
  Rsm2Data again;
  if (!ParseRsm2(written.data(), written.size(), again).Readable()) __builtin_trap();
  if (again.cutShort || again.readEnd != written.size() || again.nodes.size() != model.nodes.size()) __builtin_trap();
  if (WriteRsm2(again) != written) __builtin_trap();
  return 0;
}
