#include "gamedata/writers/RsmWriter.h"

#include <cstring>

#include "gamedata/writers/ByteWriter.h"

namespace {

class Bytes : public ByteWriter {
 public:
  void Float3(const RsmFloat3& v) {
    for (float f : v) Float(f);
  }
  // A 40-byte field, NUL-padded; a 40-character name fills it without a NUL.
  void Name(const std::string& name) { Field(name, 40); }
};

void WriteNode(Bytes& out, const RsmFileNode& node) {
  out.Name(node.name);
  out.Name(node.parentName);
  out.Int32(static_cast<int32_t>(node.textureIndices.size()));
  for (int32_t index : node.textureIndices) out.Int32(index);
  for (float e : node.matrix) out.Float(e);
  out.Float3(node.offset);
  out.Float3(node.position);
  out.Float(node.rotAngle);
  out.Float3(node.rotAxis);
  out.Float3(node.scale);
  out.Int32(static_cast<int32_t>(node.vertices.size()));
  for (const RsmFloat3& v : node.vertices) out.Float3(v);
  out.Int32(static_cast<int32_t>(node.texCoords.size()));
  for (const auto& t : node.texCoords) {
    out.UInt32(0xFFFFFFFFu);  // the field the viewer skips
    out.Float(t[0]);
    out.Float(t[1]);
  }
  out.Int32(static_cast<int32_t>(node.faces.size()));
  for (const RsmFileFace& f : node.faces) {
    for (int16_t i : f.vertexIndex) out.Int16(i);
    for (int16_t i : f.texCoordIndex) out.Int16(i);
    out.UInt16(f.textureSlot);
    out.UInt16(0);
    out.Int32(f.twoSided);
    out.Int32(f.smoothGroup);
  }
  out.Int32(static_cast<int32_t>(node.keys.size()));
  for (const RsmFileKey& k : node.keys) {
    out.Int32(k.frame);
    out.Float(k.x);
    out.Float(k.y);
    out.Float(k.z);
    out.Float(k.w);
  }
}

}  // namespace

std::vector<uint8_t> MakeRsm(const RsmFile& file) {
  Bytes out;
  // 31 bytes: signature, version 1.4, animation length 0, the shade type and zeros.
  const char signature[] = {'G', 'R', 'S', 'M', 1, 4};
  out.data.assign(signature, signature + sizeof signature);
  out.Int32(0);
  out.Int32(file.shadeType);
  out.data.resize(31, 0);
  out.Int32(static_cast<int32_t>(file.textures.size()));
  for (const std::string& texture : file.textures) out.Name(texture);
  out.Name(file.mainName);
  out.Int32(file.storedNodeCount ? *file.storedNodeCount : static_cast<int32_t>(file.nodes.size()));
  for (const RsmFileNode& node : file.nodes) WriteNode(out, node);
  out.data.insert(out.data.end(), file.tail.begin(), file.tail.end());
  return out.data;
}

std::vector<uint8_t> MakeRsmNode(const RsmFileNode& node) {
  Bytes out;
  WriteNode(out, node);
  return out.data;
}

void AddTriangle(RsmFileNode& node, RsmFloat3 a, RsmFloat3 b, RsmFloat3 c, uint16_t textureSlot) {
  auto base = static_cast<int16_t>(node.vertices.size());
  auto texBase = static_cast<int16_t>(node.texCoords.size());
  node.vertices.insert(node.vertices.end(), {a, b, c});
  node.texCoords.insert(node.texCoords.end(), {{0, 0}, {1, 0}, {0, 1}});
  RsmFileFace face;
  face.vertexIndex = {base, static_cast<int16_t>(base + 1), static_cast<int16_t>(base + 2)};
  face.texCoordIndex = {texBase, static_cast<int16_t>(texBase + 1), static_cast<int16_t>(texBase + 2)};
  face.textureSlot = textureSlot;
  node.faces.push_back(face);
}

void AddBox(RsmFileNode& node, RsmFloat3 low, RsmFloat3 high, uint16_t textureSlot) {
  auto corner = [&](int i) {
    return RsmFloat3{i & 1 ? high[0] : low[0], i & 2 ? high[1] : low[1], i & 4 ? high[2] : low[2]};
  };
  // Each side as corner numbers (bit 0: x, bit 1: y, bit 2: z), going round it.
  const int sides[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
  for (const auto& s : sides) {
    AddTriangle(node, corner(s[0]), corner(s[1]), corner(s[2]), textureSlot);
    AddTriangle(node, corner(s[0]), corner(s[2]), corner(s[3]), textureSlot);
  }
}
