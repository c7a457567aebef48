// Reading a second-generation model file. Every count and string length comes
// from the file and is bounded by the bytes left; once a read runs past the end
// (or a count claims more than the file holds) reading stops, and the record it
// was in is dropped, so the model keeps the whole records before it.
#include <cstring>
#include <unordered_map>
#include <utility>

#include "gamedata/ByteCursor.h"
#include "gamedata/formats/Rsm2Data.h"

const FileFormat Rsm2Format{FileKind::Model, "GRSM", {{2, 2}, {2, 3}}};

bool IsRsm2(const uint8_t* data, size_t size) {
  return data && size >= 6 && std::memcmp(data, "GRSM", 4) == 0 && data[4] == 2;
}

namespace {

// The least bytes each record can take: its counts and lengths all zero.
constexpr size_t MinStringSize = 4;
constexpr size_t MinFaceSize = 24;         // length word and the 20 fixed bytes
constexpr size_t FaceFixedSize = 20;       // what a face's stored length counts before its groups
constexpr size_t KeySize = 20;             // scale, rotation and position keys alike
constexpr size_t TexCoordSize = 12;
constexpr size_t VertexSize = 12;
constexpr size_t TextureAnimationMinSize = 8;
constexpr size_t ChannelMinSize = 8;
constexpr size_t TextureFrameSize = 8;
constexpr size_t VolumeBoxSize = 40;
// Name, parent, texture count, matrix, position and the six counts of 2.2; 2.3 adds
// the texture animation count.
constexpr size_t MinNodeSize22 = 4 + 4 + 4 + 36 + 12 + 6 * 4;
constexpr size_t MinNodeSize23 = MinNodeSize22 + 4;

class Rsm2Reader {
 public:
  Rsm2Reader(const uint8_t* data, size_t size) : file(data, size) {}

  ByteCursor file;
  // A read ran past the end or a count promised more than is left: the record
  // being read is not whole, and nothing after it is read.
  bool cut = false;

  int32_t Int32() {
    Need(4);
    return file.ReadInt32();
  }
  uint16_t UInt16() {
    Need(2);
    return file.ReadUInt16();
  }
  uint8_t UInt8() {
    Need(1);
    return file.ReadUInt8();
  }
  float Float() {
    Need(4);
    return file.ReadFloat();
  }
  Vec3 Vector() {
    Vec3 v;
    v.x = Float();
    v.y = Float();
    v.z = Float();
    return v;
  }

  // An int32 byte length and that many bytes, up to the first NUL (real names have none).
  std::string String() {
    int32_t length = Int32();
    if (cut || length <= 0) return std::string();
    if (static_cast<size_t>(length) > file.Remaining()) {
      cut = true;
      return std::string();
    }
    std::string text(static_cast<size_t>(length), '\0');
    file.Read(text.data(), text.size());
    text.resize(std::strlen(text.c_str()));
    return text;
  }

  // An int32 count and the records readOne reads, each at least minSize bytes. A
  // count larger than the bytes left can hold is cut to what fits, and reading
  // stops after those; a record cut short is dropped.
  template <typename Record, typename ReadOne>
  std::vector<Record> Records(size_t minSize, ReadOne readOne) {
    int32_t stored = Int32();
    if (cut || stored <= 0) return {};
    const size_t count = file.WholeRecords(stored, minSize);
    const bool lying = count < static_cast<size_t>(stored);
    std::vector<Record> records;
    records.reserve(count);
    for (size_t i = 0; i < count && !cut; ++i) {
      Record record = readOne();
      if (!cut) records.push_back(std::move(record));
    }
    if (lying) cut = true;
    return records;
  }

 private:
  void Need(size_t bytes) {
    if (file.Remaining() < bytes) cut = true;
  }
};

Rsm2TexCoord ReadTexCoord(Rsm2Reader& in) {
  Rsm2TexCoord t;
  t.colour = static_cast<uint32_t>(in.Int32());
  t.u = in.Float();
  t.v = in.Float();
  return t;
}

// The stored length counts the fixed 20 bytes and four per smoothing group; a
// length below 20 still takes the fixed bytes, and bytes past the last whole group
// are skipped.
Rsm2Face ReadFace(Rsm2Reader& in) {
  Rsm2Face f;
  int32_t length = in.Int32();
  for (uint16_t& id : f.vertexIds) id = in.UInt16();
  for (uint16_t& id : f.texCoordIds) id = in.UInt16();
  f.textureId = in.UInt16();
  f.padding = in.UInt16();
  f.twoSided = in.Int32();
  if (in.cut || length <= static_cast<int32_t>(FaceFixedSize)) return f;
  size_t extra = static_cast<size_t>(length) - FaceFixedSize;
  if (extra > in.file.Remaining()) {
    in.cut = true;
    return f;
  }
  f.smoothGroups.resize(extra / 4);
  for (int32_t& group : f.smoothGroups) group = in.Int32();
  in.file.Skip(extra % 4);
  return f;
}

Rsm2ScaleKey ReadScaleKey(Rsm2Reader& in) {
  Rsm2ScaleKey k;
  k.frame = in.Int32();
  k.scale = in.Vector();
  k.extra = in.Float();
  return k;
}

Rsm2RotKey ReadRotKey(Rsm2Reader& in) {
  Rsm2RotKey k;
  k.frame = in.Int32();
  k.x = in.Float();
  k.y = in.Float();
  k.z = in.Float();
  k.w = in.Float();
  return k;
}

Rsm2PosKey ReadPosKey(Rsm2Reader& in) {
  Rsm2PosKey k;
  k.frame = in.Int32();
  k.position = in.Vector();
  k.extra = in.Int32();
  return k;
}

Rsm2TextureChannel ReadChannel(Rsm2Reader& in) {
  Rsm2TextureChannel channel;
  channel.type = in.Int32();
  channel.frames = in.Records<Rsm2TextureFrame>(TextureFrameSize, [&in] {
    Rsm2TextureFrame frame;
    frame.frame = in.Int32();
    frame.value = in.Float();
    return frame;
  });
  return channel;
}

Rsm2TextureAnimation ReadTextureAnimation(Rsm2Reader& in) {
  Rsm2TextureAnimation animation;
  animation.textureId = in.Int32();
  animation.channels = in.Records<Rsm2TextureChannel>(ChannelMinSize, [&in] { return ReadChannel(in); });
  return animation;
}

// Version 2.3 names a node's textures in the node; the model keeps one list.
class TextureList {
 public:
  explicit TextureList(std::vector<std::string>& list) : names(list) {}

  int32_t IndexOf(const std::string& name) {
    auto [entry, added] = indices.emplace(name, static_cast<int32_t>(names.size()));
    if (added) names.push_back(name);
    return entry->second;
  }

 private:
  std::vector<std::string>& names;
  std::unordered_map<std::string, int32_t> indices;
};

// One node; its 2.3 texture names go to textureNames, for the caller to gather
// once the node proved whole.
Rsm2NodeData ReadNode(Rsm2Reader& in, bool version23, std::vector<std::string>& textureNames) {
  Rsm2NodeData node;
  node.name = in.String();
  node.parentName = in.String();
  if (version23) {
    textureNames = in.Records<std::string>(MinStringSize, [&in] { return in.String(); });
  } else {
    node.textureIndices = in.Records<int32_t>(4, [&in] { return in.Int32(); });
  }
  for (float& e : node.matrix) e = in.Float();
  node.position = in.Vector();
  node.vertices = in.Records<Vec3>(VertexSize, [&in] { return in.Vector(); });
  node.texCoords = in.Records<Rsm2TexCoord>(TexCoordSize, [&in] { return ReadTexCoord(in); });
  node.faces = in.Records<Rsm2Face>(MinFaceSize, [&in] { return ReadFace(in); });
  node.scaleKeys = in.Records<Rsm2ScaleKey>(KeySize, [&in] { return ReadScaleKey(in); });
  node.rotKeys = in.Records<Rsm2RotKey>(KeySize, [&in] { return ReadRotKey(in); });
  node.posKeys = in.Records<Rsm2PosKey>(KeySize, [&in] { return ReadPosKey(in); });
  if (version23) {
    node.textureAnimations =
        in.Records<Rsm2TextureAnimation>(TextureAnimationMinSize, [&in] { return ReadTextureAnimation(in); });
  }
  return node;
}

void ReadNodes(Rsm2Reader& in, bool version23, Rsm2Data& model) {
  TextureList textures(model.textureNames);
  size_t minSize = version23 ? MinNodeSize23 : MinNodeSize22;
  // Nodes are read one at a time so that a 2.3 node's names join the model's list
  // only when the node is kept.
  int32_t stored = in.Int32();
  if (in.cut || stored <= 0) return;
  const size_t count = in.file.WholeRecords(stored, minSize);
  const bool lying = count < static_cast<size_t>(stored);
  model.nodes.reserve(count);
  for (size_t i = 0; i < count && !in.cut; ++i) {
    std::vector<std::string> names;
    Rsm2NodeData node = ReadNode(in, version23, names);
    if (in.cut) break;
    for (const std::string& name : names) node.textureIndices.push_back(textures.IndexOf(name));
    model.nodes.push_back(std::move(node));
  }
  if (lying) in.cut = true;
}

Rsm2VolumeBox ReadVolumeBox(Rsm2Reader& in) {
  Rsm2VolumeBox box;
  box.size = in.Vector();
  box.position = in.Vector();
  box.rotation = in.Vector();
  box.flag = in.Int32();
  return box;
}

// Each node's parent by name: the first node of that name other than the node
// itself, as in the older models. Then any loop of parents is broken where it
// closes: the node whose parent would lead back to itself becomes a root. No
// recursion, so a deep chain cannot exhaust the stack.
void LinkParents(Rsm2Data& model) {
  std::vector<Rsm2NodeData>& nodes = model.nodes;
  // The first two nodes of each name: a node naming itself as parent gets the second.
  std::unordered_map<std::string, std::pair<int32_t, int32_t>> firstNamed;
  for (size_t i = 0; i < nodes.size(); ++i) {
    auto [entry, inserted] = firstNamed.emplace(nodes[i].name, std::make_pair(static_cast<int32_t>(i), -1));
    if (!inserted && entry->second.second < 0) entry->second.second = static_cast<int32_t>(i);
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    Rsm2NodeData& node = nodes[i];
    auto found = node.parentName.empty() ? firstNamed.end() : firstNamed.find(node.parentName);
    if (found == firstNamed.end()) {
      node.parent = -1;
      continue;
    }
    auto [first, second] = found->second;
    node.parent = first == static_cast<int32_t>(i) ? second : first;
  }

  enum : uint8_t { Unseen, OnPath, Done };
  std::vector<uint8_t> state(nodes.size(), Unseen);
  std::vector<size_t> path;
  for (size_t start = 0; start < nodes.size(); ++start) {
    path.clear();
    // A parent is -1 or the index of a node.
    int32_t at = static_cast<int32_t>(start);
    while (at >= 0 && state[static_cast<size_t>(at)] == Unseen) {
      const size_t n = static_cast<size_t>(at);
      state[n] = OnPath;
      path.push_back(n);
      at = nodes[n].parent;
    }
    if (at >= 0 && state[static_cast<size_t>(at)] == OnPath) nodes[path.back()].parent = -1;
    for (size_t node : path) state[node] = Done;
  }
}

}  // namespace

ReadResult ParseRsm2(const uint8_t* data, size_t size, Rsm2Data& model) {
  model = Rsm2Data();
  Rsm2Reader in(data, size);
  ReadResult result = CheckFileHeader(in.file, Rsm2Format);
  if (!result.Readable()) return result;
  model.version = result.version;
  bool version23 = result.version == FileVersion{2, 3};

  model.animationLength = in.Int32();
  model.shadeType = in.Int32();
  model.alpha = in.UInt8();
  model.framesPerSecond = in.Float();
  if (!version23) model.textureNames = in.Records<std::string>(MinStringSize, [&in] { return in.String(); });
  model.rootNames = in.Records<std::string>(MinStringSize, [&in] { return in.String(); });
  ReadNodes(in, version23, model);

  // Many 2.3 files end after their last node, without the volume box count; one to
  // three bytes there are a count cut short.
  if (!in.cut && !in.file.AtEnd()) {
    model.hasVolumeBoxCount = in.file.Remaining() >= 4;
    model.volumeBoxes = in.Records<Rsm2VolumeBox>(VolumeBoxSize, [&in] { return ReadVolumeBox(in); });
  }
  LinkParents(model);
  model.cutShort = in.cut;
  model.readEnd = in.file.Position();
  return result;
}
