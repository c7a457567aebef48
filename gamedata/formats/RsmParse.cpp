// Reading a model file: a 31-byte header kept whole, the texture names, then
// the nodes. The node count stored in the file is not trusted: zero words end
// the list (see ProbeNext), and reading stops after RsmMaxNodes nodes.
#include "gamedata/ByteCursor.h"
#include "gamedata/formats/RsmBounds.h"
#include "gamedata/formats/RsmData.h"
#include "gamedata/formats/RsmReading.h"

namespace {

RsmTexCoord ReadTexCoord(ByteCursor& file) {
  RsmTexCoord t;
  t.extra = file.ReadUInt32();
  t.u = file.ReadFloat();
  t.v = file.ReadFloat();
  return t;
}

RsmFace ReadFace(ByteCursor& file) {
  RsmFace f;
  for (int16_t& i : f.vertexIndex) i = file.ReadInt16();
  for (int16_t& i : f.texCoordIndex) i = file.ReadInt16();
  f.textureSlot = file.ReadUInt16();
  f.extra16 = file.ReadUInt16();
  f.twoSided = file.ReadInt32();
  f.smoothGroup = file.ReadInt32();
  return f;
}

RsmRotKey ReadRotKey(ByteCursor& file) {
  RsmRotKey k;
  k.frame = file.ReadInt32();
  k.x = file.ReadFloat();
  k.y = file.ReadFloat();
  k.z = file.ReadFloat();
  k.w = file.ReadFloat();
  return k;
}

// One node at the cursor. The first node carries the main node name and the
// stored node count in front of its own name.
RsmNodeData ReadNode(ByteCursor& file, bool first) {
  RsmNodeData node;
  node.linkName = ReadName(file);
  if (first) node.fileNodeCount = file.ReadInt32();
  node.parentName = ReadName(file);
  if (first) node.rootParentName = ReadName(file);

  node.textureIndices = ReadModelTable<int32_t>(file, 4, [](ByteCursor& f) { return f.ReadInt32(); });
  node.textureCount = static_cast<int32_t>(node.textureIndices.size());

  for (float& e : node.matrix) e = file.ReadFloat();
  node.offset = ReadVec3(file);
  node.position = ReadVec3(file);
  node.rotAngle = file.ReadFloat();
  node.rotAxis = ReadVec3(file);
  node.scale = ReadVec3(file);

  node.vertices = ReadModelTable<Vec3>(file, 12, ReadVec3);
  node.vertexCount = static_cast<int32_t>(node.vertices.size());
  node.texCoords = ReadModelTable<RsmTexCoord>(file, 12, ReadTexCoord);
  node.texCoordCount = static_cast<int32_t>(node.texCoords.size());
  node.faces = ReadModelTable<RsmFace>(file, 24, ReadFace);
  node.faceCount = static_cast<int32_t>(node.faces.size());

  // A zero key count is the probe's to consume; only a non-zero one is a count.
  if (ProbeNext(file) == 2) {
    node.rotKeys = ReadModelTable<RsmRotKey>(file, 20, ReadRotKey);
    node.rotKeyCount = static_cast<int32_t>(node.rotKeys.size());
  }
  return node;
}

// A child links to the first node in the file whose name is its parent name,
// other than itself; the root never gets a parent. Real models give a later node
// the main node's name and hang parts on that name: with the first of the name
// as parent they hold together (streetlamp_01, butcher_02), with the last they
// come apart by a hundred units and more.
void LinkNodes(RsmData& model) {
  // Counted up from zero as the nodes were read, and at most RsmMaxNodes.
  const size_t count = static_cast<size_t>(model.nodeCount);
  model.parents.assign(count, -1);
  if (count > 0) model.parents[0] = 0;
  for (size_t j = 1; j < count; ++j) {
    for (size_t d = 0; d < count; ++d) {
      if (d != j && NamesEqual(model.nodes[j].parentName, model.nodes[d].linkName)) {
        model.parents[j] = static_cast<int32_t>(d);
        break;
      }
    }
  }
}

}  // namespace

// 1.4 and 1.5 share the 31-byte header and the node records. Before 1.4 the
// header has no alpha byte, so everything after it sits one byte earlier.
const FileFormat RsmFormat{FileKind::Model, "GRSM", {{1, 4}, {1, 5}}};

ReadResult ParseRsm(const uint8_t* data, size_t size, RsmData& model) {
  model = RsmData();
  ByteCursor file(data, size);
  ReadResult result = CheckFileHeader(file, RsmFormat);
  if (!result.Readable()) return result;
  // The header is kept whole; past its signature and version only the shade type
  // is looked at (after the 32-bit animation length).
  file.Seek(0);
  file.Read(model.header.data(), model.header.size());
  ByteCursor header(model.header.data(), model.header.size());
  header.Seek(RsmShadeTypeOffset);
  model.shadeType = header.ReadInt32();

  model.textureNames = ReadModelTable<RsmName>(file, 40, ReadName);
  model.textureCount = static_cast<int32_t>(model.textureNames.size());

  while (model.nodeCount < RsmMaxNodes && ProbeNext(file) != 0) {
    model.nodes.push_back(ReadNode(file, model.nodeCount == 0));
    ++model.nodeCount;
  }
  if (model.nodeCount > 0) model.nodes[0].isSingle = model.nodeCount == 1;

  LinkNodes(model);
  ComputeModelBox(model);
  return result;
}
