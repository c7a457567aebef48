#include "tools/inspect/ModelJson.h"

namespace {

Json Box(Vec3 boxMin, Vec3 boxMax, Vec3 boxCenter) {
  return Json{{"min", Vector(boxMin)}, {"max", Vector(boxMax)}, {"center", Vector(boxCenter)}};
}

// Steps from the root, or -1 when the parent chain never reaches it (the node is not drawn).
int Depth(const RsmData& model, int node) {
  int depth = 0;
  while (node != 0) {
    if (node < 0 || depth > model.nodeCount) return -1;
    node = model.parents[node];
    ++depth;
  }
  return depth;
}

// What texture creation reports for a name: TGA textures are drawn blended.
uint8_t AlphaBlend(const std::string& name) {
  std::string ending = name.size() >= 3 ? name.substr(name.size() - 3) : std::string();
  return ending == "tga" || ending == "TGA" ? 1 : 0;
}

bool InRange(int16_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

Json NodeJson(const RsmData& model, int i) {
  const RsmNodeData& node = model.nodes[i];
  Json out;
  out["index"] = i;
  out["linkName"] = Text(NameText(node.linkName));
  out["parentName"] = Text(NameText(node.parentName));
  int32_t parent = model.parents[i];
  out["parent"] = i == 0 || parent < 0 ? Json(nullptr) : Json(parent);
  int depth = Depth(model, i);
  out["depth"] = depth < 0 ? Json(nullptr) : Json(depth);
  Json children = Json::array();
  for (int j = 1; j < model.nodeCount; ++j)
    if (j != i && model.parents[j] == i) children.push_back(j);
  out["children"] = children;
  if (i == 0) {
    out["isSingle"] = node.isSingle;
    out["fileNodeCount"] = node.fileNodeCount;
    out["rootParentName"] = Text(NameText(node.rootParentName));
  }

  Json slots = Json::array();
  for (int32_t s = 0; s < node.textureCount; ++s) {
    int32_t k = node.textureIndices[s];
    bool known = k >= 0 && k < model.textureCount;
    slots.push_back({{"modelTexture", k}, {"name", known ? Text(NameText(model.textureNames[k])) : Json(nullptr)}});
  }
  out["textureSlots"] = slots;

  out["vertexCount"] = node.vertexCount;
  out["texCoordCount"] = node.texCoordCount;
  out["faceCount"] = node.faceCount;
  out["rotKeyCount"] = node.rotKeyCount;
  if (node.rotKeyCount > 0)
    out["keyFrames"] = Json::array({node.rotKeys.front().frame, node.rotKeys.back().frame});

  // Faces the drawing skips, and faces whose slot falls back to the one before.
  int skipped = 0, fallback = 0;
  for (const RsmFace& face : node.faces) {
    bool valid = true;
    for (int c = 0; c < 3; ++c)
      valid = valid && InRange(face.vertexIndex[c], node.vertices.size()) &&
              InRange(face.texCoordIndex[c], node.texCoords.size());
    if (!valid) ++skipped;
    if (face.textureSlot >= node.textureIndices.size()) ++fallback;
  }
  out["facesSkipped"] = skipped;
  out["facesWithSlotOutOfRange"] = fallback;

  Json matrix = Json::array();
  for (float e : node.matrix) matrix.push_back(Number(e));
  out["matrix"] = matrix;
  out["offset"] = Vector(node.offset);
  out["position"] = Vector(node.position);
  out["rotAngle"] = Number(node.rotAngle);
  out["rotAxis"] = Vector(node.rotAxis);
  out["scale"] = Vector(node.scale);
  // Only the root and its direct children have a box.
  if (i == 0 || parent == 0) out["box"] = Box(node.boxMin, node.boxMax, node.boxCenter);
  return out;
}

}  // namespace

Json ModelJson(const RsmData& model, const std::vector<TextureRequest>& textures) {
  Json out;
  out["kind"] = "model";
  out["textureCount"] = model.textureCount;
  Json list = Json::array();
  for (int32_t i = 0; i < model.textureCount; ++i) {
    std::string name = NameText(model.textureNames[i]);
    Json texture{{"index", i}, {"name", Text(name)}, {"alphaBlend", AlphaBlend(name)}};
    if (static_cast<size_t>(i) < textures.size()) AddTextureFound(texture, textures[i]);
    list.push_back(texture);
  }
  out["textures"] = list;
  out["nodeCount"] = model.nodeCount;
  if (model.nodeCount > 0) out["box"] = Box(model.boxMin, model.boxMax, model.boxCenter);
  Json nodes = Json::array();
  for (int i = 0; i < model.nodeCount; ++i) nodes.push_back(NodeJson(model, i));
  out["nodes"] = nodes;
  return out;
}
