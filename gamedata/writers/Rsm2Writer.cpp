#include "gamedata/writers/Rsm2Writer.h"

#include <cstring>
#include <string>

#include "gamedata/writers/ByteWriter.h"

namespace {

class Bytes : public ByteWriter {
 public:
  void Count(size_t count) { Int32(static_cast<int32_t>(count)); }
  void String(const std::string& text) {
    Count(text.size());
    data.insert(data.end(), text.begin(), text.end());
  }
};

void WriteFace(Bytes& out, const Rsm2Face& face) {
  out.Count(20 + 4 * face.smoothGroups.size());
  for (uint16_t id : face.vertexIds) out.UInt16(id);
  for (uint16_t id : face.texCoordIds) out.UInt16(id);
  out.UInt16(face.textureId);
  out.UInt16(face.padding);
  out.Int32(face.twoSided);
  for (int32_t group : face.smoothGroups) out.Int32(group);
}

void WriteTextureAnimations(Bytes& out, const std::vector<Rsm2TextureAnimation>& animations) {
  out.Count(animations.size());
  for (const Rsm2TextureAnimation& animation : animations) {
    out.Int32(animation.textureId);
    out.Count(animation.channels.size());
    for (const Rsm2TextureChannel& channel : animation.channels) {
      out.Int32(channel.type);
      out.Count(channel.frames.size());
      for (const Rsm2TextureFrame& frame : channel.frames) {
        out.Int32(frame.frame);
        out.Float(frame.value);
      }
    }
  }
}

void WriteNode(Bytes& out, const Rsm2Data& model, const Rsm2NodeData& node, bool version23) {
  out.String(node.name);
  out.String(node.parentName);
  out.Count(node.textureIndices.size());
  for (int32_t index : node.textureIndices) {
    bool known = index >= 0 && static_cast<size_t>(index) < model.textureNames.size();
    if (version23) {
      out.String(known ? model.textureNames[static_cast<size_t>(index)] : std::string());
    } else {
      out.Int32(index);
    }
  }
  for (float e : node.matrix) out.Float(e);
  out.Vector(node.position);
  out.Count(node.vertices.size());
  for (Vec3 v : node.vertices) out.Vector(v);
  out.Count(node.texCoords.size());
  for (const Rsm2TexCoord& t : node.texCoords) {
    out.UInt32(t.colour);
    out.Float(t.u);
    out.Float(t.v);
  }
  out.Count(node.faces.size());
  for (const Rsm2Face& face : node.faces) WriteFace(out, face);
  out.Count(node.scaleKeys.size());
  for (const Rsm2ScaleKey& k : node.scaleKeys) {
    out.Int32(k.frame);
    out.Vector(k.scale);
    out.Float(k.extra);
  }
  out.Count(node.rotKeys.size());
  for (const Rsm2RotKey& k : node.rotKeys) {
    out.Int32(k.frame);
    out.Float(k.x);
    out.Float(k.y);
    out.Float(k.z);
    out.Float(k.w);
  }
  out.Count(node.posKeys.size());
  for (const Rsm2PosKey& k : node.posKeys) {
    out.Int32(k.frame);
    out.Vector(k.position);
    out.Int32(k.extra);
  }
  if (version23) WriteTextureAnimations(out, node.textureAnimations);
}

}  // namespace

std::vector<uint8_t> WriteRsm2(const Rsm2Data& model) {
  bool version23 = model.version == FileVersion{2, 3};
  Bytes out;
  const char signature[] = {'G', 'R', 'S', 'M', 2, static_cast<char>(version23 ? 3 : 2)};
  out.data.assign(signature, signature + sizeof signature);
  out.Int32(model.animationLength);
  out.Int32(model.shadeType);
  out.data.push_back(model.alpha);
  out.Float(model.framesPerSecond);
  if (!version23) {
    out.Count(model.textureNames.size());
    for (const std::string& name : model.textureNames) out.String(name);
  }
  out.Count(model.rootNames.size());
  for (const std::string& name : model.rootNames) out.String(name);
  out.Count(model.nodes.size());
  for (const Rsm2NodeData& node : model.nodes) WriteNode(out, model, node, version23);
  if (model.hasVolumeBoxCount || !model.volumeBoxes.empty()) {
    out.Count(model.volumeBoxes.size());
    for (const Rsm2VolumeBox& box : model.volumeBoxes) {
      out.Vector(box.size);
      out.Vector(box.position);
      out.Vector(box.rotation);
      out.Int32(box.flag);
    }
  }
  return out.data;
}
