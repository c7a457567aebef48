#include "tools/inspect/Rsm2Json.h"

#include <string>

namespace {

Json NodeJson(const Rsm2Data& model, size_t i) {
  const Rsm2NodeData& node = model.nodes[i];
  Json out;
  out["index"] = i;
  out["name"] = Text(node.name);
  out["parentName"] = Text(node.parentName);
  out["parent"] = node.parent < 0 ? Json(nullptr) : Json(node.parent);
  Json slots = Json::array();
  for (int32_t k : node.textureIndices) {
    bool known = k >= 0 && static_cast<size_t>(k) < model.textureNames.size();
    slots.push_back({{"modelTexture", k}, {"name", known ? Text(model.textureNames[k]) : Json(nullptr)}});
  }
  out["textureSlots"] = slots;
  out["vertexCount"] = node.vertices.size();
  out["texCoordCount"] = node.texCoords.size();
  out["faceCount"] = node.faces.size();
  out["scaleKeyCount"] = node.scaleKeys.size();
  out["rotKeyCount"] = node.rotKeys.size();
  out["posKeyCount"] = node.posKeys.size();
  out["textureAnimationCount"] = node.textureAnimations.size();
  out["position"] = Vector(node.position);
  return out;
}

}  // namespace

Json Rsm2Json(const Rsm2Data& model, const std::vector<TextureRequest>& textures) {
  Json out;
  out["kind"] = "model";
  out["version"] = std::to_string(model.version.major) + "." + std::to_string(model.version.minor);
  out["framesPerSecond"] = Number(model.framesPerSecond);
  out["animationLength"] = model.animationLength;
  out["shadeType"] = model.shadeType;
  out["alpha"] = model.alpha;
  out["textureCount"] = model.textureNames.size();
  Json list = Json::array();
  for (size_t i = 0; i < model.textureNames.size(); ++i) {
    Json texture{{"index", i}, {"name", Text(model.textureNames[i])}};
    if (i < textures.size()) AddTextureFound(texture, textures[i]);
    list.push_back(texture);
  }
  out["textures"] = list;
  Json roots = Json::array();
  for (const std::string& name : model.rootNames) roots.push_back(Text(name));
  out["rootNames"] = roots;
  out["nodeCount"] = model.nodes.size();
  Json nodes = Json::array();
  for (size_t i = 0; i < model.nodes.size(); ++i) nodes.push_back(NodeJson(model, i));
  out["nodes"] = nodes;
  // Many files end after their nodes; null says the count is not there at all.
  out["volumeBoxCount"] = model.hasVolumeBoxCount ? Json(model.volumeBoxes.size()) : Json(nullptr);
  // A file cut short, or with bytes after what was read, is worth a look.
  out["readEnd"] = model.readEnd;
  out["cutShort"] = model.cutShort;
  return out;
}
