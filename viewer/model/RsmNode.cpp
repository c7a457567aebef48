#include "viewer/model/RsmNode.h"

#include "viewer/model/RsmMatrix.h"
#include "viewer/model/RsmReading.h"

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
  f.extra1 = file.ReadInt32();
  f.extra2 = file.ReadInt32();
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

}  // namespace

void RsmNode::Read(ByteCursor& file, const std::vector<uint32_t>& modelTextures,
                   const std::vector<uint8_t>& modelAlpha, bool first) {
  runsBuilt = false;
  listsTried = false;
  runLists = 0;
  linkName = ReadName(file);
  if (first) fileNodeCount = file.ReadInt32();
  parentName = ReadName(file);
  if (first) rootParentName = ReadName(file);

  textureIndices = ReadRecords<int32_t>(file, 4, [](ByteCursor& f) { return f.ReadInt32(); });
  textureCount = static_cast<int32_t>(textureIndices.size());
  glTextures.assign(textureCount, 0);
  textureAlpha.assign(textureCount, 0);
  for (int32_t i = 0; i < textureCount; ++i) {
    int32_t k = textureIndices[i];
    if (k >= 0 && static_cast<size_t>(k) < modelTextures.size()) {
      glTextures[i] = modelTextures[k];
      textureAlpha[i] = static_cast<size_t>(k) < modelAlpha.size() ? modelAlpha[k] : 0;
    }
  }

  for (float& e : matrix) e = file.ReadFloat();
  offset = ReadVec3(file);
  position = ReadVec3(file);
  rotAngle = file.ReadFloat();
  rotAxis = ReadVec3(file);
  scale = ReadVec3(file);

  vertices = ReadRecords<Vec3>(file, 12, ReadVec3);
  vertexCount = static_cast<int32_t>(vertices.size());
  texCoords = ReadRecords<RsmTexCoord>(file, 12, ReadTexCoord);
  texCoordCount = static_cast<int32_t>(texCoords.size());
  faces = ReadRecords<RsmFace>(file, 24, ReadFace);
  faceCount = static_cast<int32_t>(faces.size());

  // A zero key count is the probe's to consume; only a non-zero one is a count.
  rotKeyCount = 0;
  rotKeys.clear();
  if (ProbeNext(file) == 2) {
    rotKeys = ReadRecords<RsmRotKey>(file, 20, ReadRotKey);
    rotKeyCount = static_cast<int32_t>(rotKeys.size());
  }
}

void RsmNode::ComputeBounds() {
  boxMin = {999999, 999999, 999999};
  boxMax = {-999999, -999999, -999999};
  Matrix4 m = NodeMatrix(matrix);
  Vec3 shift{position.x + offset.x, position.y + offset.y, position.z + offset.z};
  for (const Vec3& v : vertices) {
    Vec3 p = TransformPoint(m.data(), v);
    if (!isSingle) {
      p.x += shift.x;
      p.y += shift.y;
      p.z += shift.z;
    }
    if (p.x <= boxMin.x) boxMin.x = p.x;
    if (p.y <= boxMin.y) boxMin.y = p.y;
    if (p.z <= boxMin.z) boxMin.z = p.z;
    if (p.x > boxMax.x) boxMax.x = p.x;
    if (p.y > boxMax.y) boxMax.y = p.y;
    if (p.z > boxMax.z) boxMax.z = p.z;
  }
  boxCenter = {(boxMin.x + boxMax.x) * 0.5f, (boxMin.y + boxMax.y) * 0.5f, (boxMin.z + boxMax.z) * 0.5f};
}
