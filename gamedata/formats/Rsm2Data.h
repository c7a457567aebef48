// A model file of the second generation (".rsm2", versions 2.2 and 2.3) as plain
// records: several root nodes, each node with its own matrix and position, faces
// of varying length, and scale, rotation and position keys counted in frames.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/FileFormat.h"
#include "gamedata/math/Vec3.h"

// 12 bytes in the file.
struct Rsm2TexCoord {
  uint32_t colour = 0;
  float u = 0;
  float v = 0;
};

// A record of 20 bytes plus four per smoothing group, its length stored before it.
struct Rsm2Face {
  std::array<uint16_t, 3> vertexIds{};
  std::array<uint16_t, 3> texCoordIds{};
  uint16_t textureId = 0;  // into the node's textureIndices
  uint16_t padding = 0;
  int32_t twoSided = 0;
  std::vector<int32_t> smoothGroups;  // all the record holds (real files: 1 to 3)
};

struct Rsm2ScaleKey {
  int32_t frame = 0;
  Vec3 scale;
  float extra = 0;  // stored; meaning unknown
};

// A unit quaternion, w the scalar part.
struct Rsm2RotKey {
  int32_t frame = 0;
  float x = 0, y = 0, z = 0, w = 1;
};

struct Rsm2PosKey {
  int32_t frame = 0;
  Vec3 position;
  int32_t extra = 0;  // stored; meaning unknown (real files: 10 or 15)
};

enum class Rsm2TextureChannelType : int32_t { UOffset = 0, VOffset = 1, UScale = 2, VScale = 3, Rotation = 4 };

struct Rsm2TextureFrame {
  int32_t frame = 0;
  float value = 0;
};

struct Rsm2TextureChannel {
  int32_t type = 0;  // an Rsm2TextureChannelType; other values are kept and not applied
  std::vector<Rsm2TextureFrame> frames;
};

// Version 2.3: how one of the node's textures moves over time.
struct Rsm2TextureAnimation {
  int32_t textureId = 0;  // into the node's textureIndices
  std::vector<Rsm2TextureChannel> channels;
};

struct Rsm2NodeData {
  std::string name;
  std::string parentName;  // empty for a root
  // Per texture slot, an index into the model's textureNames. Version 2.3 files
  // name a node's textures in the node; the reader adds each distinct name to the
  // model's list (first seen first) and points the slot at it.
  std::vector<int32_t> textureIndices;
  std::array<float, 9> matrix{};  // as stored: three rows of three
  Vec3 position;
  std::vector<Vec3> vertices;
  std::vector<Rsm2TexCoord> texCoords;
  std::vector<Rsm2Face> faces;
  std::vector<Rsm2ScaleKey> scaleKeys;
  std::vector<Rsm2RotKey> rotKeys;
  std::vector<Rsm2PosKey> posKeys;
  std::vector<Rsm2TextureAnimation> textureAnimations;
  // The node whose name is parentName (the first such), or -1 for a root or a
  // parent no node is named; never a node of its own subtree.
  int32_t parent = -1;
};

// 40 bytes in the file.
struct Rsm2VolumeBox {
  Vec3 size, position, rotation;
  int32_t flag = 0;
};

struct Rsm2Data {
  FileVersion version;
  int32_t animationLength = 0;  // in frames
  int32_t shadeType = 0;        // 0 none, 1 flat, 2 smooth
  uint8_t alpha = 255;
  float framesPerSecond = 0;
  std::vector<std::string> textureNames;  // stored in the header (2.2) or gathered from the nodes (2.3)
  std::vector<std::string> rootNames;
  std::vector<Rsm2NodeData> nodes;
  bool hasVolumeBoxCount = false;  // many 2.3 files end before it
  std::vector<Rsm2VolumeBox> volumeBoxes;
  // Where reading stopped, and whether it stopped because the file ran out (or a
  // count promised more than was left). A file read whole has readEnd == its size
  // and cutShort false.
  size_t readEnd = 0;
  bool cutShort = false;
};

// "GRSM" in versions 2.2 and 2.3.
extern const FileFormat Rsm2Format;

// True when the bytes begin with "GRSM" and a major version of 2: a file for
// ParseRsm2 rather than ParseRsm, whatever its name ends with.
bool IsRsm2(const uint8_t* data, size_t size);

// Reads a second-generation model file's bytes into model. Counts and lengths are
// not trusted: a short or lying file gives the whole records it holds (a node cut
// anywhere is dropped whole), and nothing is allocated beyond its size. Indices
// inside the records (face vertex, texture coordinate and texture ids, a 2.2
// node's texture indices, key and animation ids) are kept as stored, in range or
// not: whoever uses them checks. A file that is not a model file, or of a version
// not in Rsm2Format (2.0, 2.1, 2.4...), leaves model as a default record.
[[nodiscard]] ReadResult ParseRsm2(const uint8_t* data, size_t size, Rsm2Data& model);
