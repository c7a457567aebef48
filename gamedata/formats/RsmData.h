// A model file (RSM) as plain records: its textures by name, up to 30 nodes
// linked into a tree by their names, and the boxes of the root and its children.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/formats/FileFormat.h"
#include "gamedata/formats/RsmRecords.h"
#include "gamedata/math/Vec3.h"

// The reader stops after this many nodes, whatever follows.
constexpr int RsmMaxNodes = 30;

// Where the header keeps the shade type: after "GRSM", the two version bytes and
// the 32-bit animation length.
constexpr size_t RsmShadeTypeOffset = 10;

// One node: a triangle mesh with its transforms, its texture slots and optional rotation keys.
struct RsmNodeData {
  std::array<float, 9> matrix{};  // three columns
  Vec3 offset;
  Vec3 position;
  float rotAngle = 0;  // radians
  Vec3 rotAxis;
  Vec3 scale;
  std::vector<Vec3> vertices;
  // The node's box; only the root's and its direct children's are computed.
  Vec3 boxCenter, boxMin, boxMax;
  RsmName linkName{};    // the name children's parent names are matched against
  RsmName parentName{};  // for the first node: its own name
  bool isSingle = false;  // the model's only node
  int32_t fileNodeCount = 0;  // first node only; plays no part in reading
  std::vector<int32_t> textureIndices;  // per slot: an index into the model's textures
  RsmName rootParentName{};  // first node only
  std::vector<RsmTexCoord> texCoords;
  std::vector<RsmFace> faces;
  int32_t vertexCount = 0, texCoordCount = 0, faceCount = 0;
  int32_t textureCount = 0;  // slots
  int32_t rotKeyCount = 0;
  std::vector<RsmRotKey> rotKeys;
};

// What a model file says of the model as a whole.
struct RsmModelData {
  Vec3 boxMax;
  Vec3 boxMin;
  Vec3 boxCenter;
  // Parent index per node: 0 for the root, -1 for a node whose parent name
  // matches no node (it is neither drawn nor counted in the box).
  std::vector<int32_t> parents;
  std::array<uint8_t, 31> header{};
  int32_t shadeType = 0;  // from the header: 0 none, 1 flat, 2 smooth
  int32_t nodeCount = 0;
  int32_t textureCount = 0;
  std::vector<RsmName> textureNames;
};

// The model and its nodeCount nodes; node 0 is the root.
struct RsmData : RsmModelData {
  std::vector<RsmNodeData> nodes;
};

// "GRSM" in the versions whose layout ParseRsm follows.
extern const FileFormat RsmFormat;

// Reads a model file's bytes into model. The file's counts are not trusted: a
// short or lying file gives the whole records it holds, and nothing is
// allocated beyond its size. A file that is not a model file, or of a version
// not in RsmFormat, leaves model as a default record.
[[nodiscard]] ReadResult ParseRsm(const uint8_t* data, size_t size, RsmData& model);
