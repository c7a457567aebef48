// A writer for model files (RSM) in the layout the viewer reads: header, texture
// names, main node name, stored node count, then the nodes, each ending in its
// rotation key count and keys, then whatever tail the test asks for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using RsmFloat3 = std::array<float, 3>;

struct RsmFileFace {
  std::array<int16_t, 3> vertexIndex{0, 1, 2};
  std::array<int16_t, 3> texCoordIndex{0, 1, 2};
  uint16_t textureSlot = 0;
  int32_t twoSided = 0;  // 1: the face is drawn from both sides
  int32_t smoothGroup = 0;
};

struct RsmFileKey {
  int32_t frame = 0;
  float x = 0, y = 0, z = 0, w = 1;
};

struct RsmFileNode {
  std::string name;
  std::string parentName;
  std::vector<int32_t> textureIndices;
  std::array<float, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
  RsmFloat3 offset{0, 0, 0};
  RsmFloat3 position{0, 0, 0};
  float rotAngle = 0;
  RsmFloat3 rotAxis{0, 1, 0};
  RsmFloat3 scale{1, 1, 1};
  std::vector<RsmFloat3> vertices;
  std::vector<std::array<float, 2>> texCoords;  // u, v
  std::vector<RsmFileFace> faces;
  std::vector<RsmFileKey> keys;  // none: the key count is written as 0
};

struct RsmFile {
  std::string mainName = "main";
  int32_t shadeType = 0;  // 0 none, 1 flat, 2 smooth
  std::optional<int32_t> storedNodeCount;  // the number of nodes when not set
  std::vector<std::string> textures;
  std::vector<RsmFileNode> nodes;
  // What follows the last node: by default the two zero words that end the list.
  std::vector<uint8_t> tail = std::vector<uint8_t>(8, 0);
};

std::vector<uint8_t> MakeRsm(const RsmFile& file);
// One node record alone (name to keys), for files put together by hand.
std::vector<uint8_t> MakeRsmNode(const RsmFileNode& node);

// Adds the triangle a, b, c with texture coordinates (0, 0), (1, 0), (0, 1).
void AddTriangle(RsmFileNode& node, RsmFloat3 a, RsmFloat3 b, RsmFloat3 c, uint16_t textureSlot = 0);
// Adds the axis-aligned box from low to high as 12 triangles made by AddTriangle
// (meant for one-colour textures).
void AddBox(RsmFileNode& node, RsmFloat3 low, RsmFloat3 high, uint16_t textureSlot = 0);
