// A second-generation model as the viewer draws it: the record as read, one
// texture per name, and per node its faces as arrays in runs of one texture slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/Rsm2Data.h"
#include "gamedata/formats/RsmMatrix.h"
#include "gamedata/math/Vec3.h"
#include "viewer/model/ModelShading.h"
#include "viewer/texture/TextureMaker.h"

class Rsm2Model {
 public:
  // Keeps the record, makes its textures through maker and lays out its faces.
  void Take(Rsm2Data read, const std::string& gameFolder, const TextureMaker& maker);
  // Makes the corners with smooth normals that the sun's smooth shading draws.
  void PrepareSmoothShading();

  // Draws every node at frame under the current modelview matrix, which places
  // the model; the model's y flip is applied here. Lit (by a sun already set up)
  // unless shading is Plain. Leaves the modelview and texture matrices as it found them.
  void Draw(float frame, ModelShading shading = ModelShading::Plain) const;

  // Where the drawing can reach, in the frame Draw starts from: every vertex at
  // every key frame and at steps between them. Empty when nothing is drawn.
  bool ReachEmpty() const { return reachEmpty; }
  const Vec3& ReachMin() const { return reachMin; }
  const Vec3& ReachMax() const { return reachMax; }

  // Faces that name points and texture coordinates the node has, over all nodes.
  size_t FaceCount() const;

  Rsm2Data data;
  std::vector<uint32_t> glTextures;   // per name of data.textureNames
  std::vector<uint8_t> textureAlpha;  // per name: 1 drawn blended, 0 alpha tested

 private:
  struct Run {
    size_t slot;  // the node's texture slot
    int32_t first, count;  // in triangles
    int32_t animation;     // the node's texture animation naming the slot (the last such), or -1
  };
  struct Mesh {
    std::vector<float> corners;  // per corner: u, v, the face's normal, the point (GL_T2F_N3F_V3F)
    std::vector<Run> runs;
  };
  void BuildMesh(const Rsm2NodeData& node, Mesh& mesh) const;
  void ComputeReach();
  uint32_t SlotTexture(const Rsm2NodeData& node, size_t slot, bool& blended) const;

  std::vector<Mesh> meshes;  // per node
  // Per node its corners with smooth normals once PrepareSmoothShading made them, else empty.
  std::vector<std::vector<float>> smoothCorners;
  bool reachEmpty = true;
  Vec3 reachMin, reachMax;
};
