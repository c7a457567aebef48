#include "viewer/model/RsmNode.h"

#include <utility>

RsmNode::RsmNode(RsmNodeData data, const std::vector<uint32_t>& modelTextures, const std::vector<uint8_t>& modelAlpha,
                 const std::vector<uint8_t>& modelDropping)
    : RsmNodeData(std::move(data)) {
  glTextures.assign(textureCount, 0);
  textureAlpha.assign(textureCount, 0);
  textureDropping.assign(textureCount, 1);
  for (int32_t i = 0; i < textureCount; ++i) {
    int32_t k = textureIndices[i];
    if (k >= 0 && static_cast<size_t>(k) < modelTextures.size()) {
      glTextures[i] = modelTextures[k];
      textureAlpha[i] = static_cast<size_t>(k) < modelAlpha.size() ? modelAlpha[k] : 0;
      textureDropping[i] = static_cast<size_t>(k) < modelDropping.size() ? modelDropping[k] : 1;
    }
  }
  PrepareRuns();
}
