// A model file (RSM) as the viewer draws it: the model as read, with its
// textures made and its nodes ready to draw. A second-generation file (RSM2) is
// kept in rsm2 instead, and the older record stays empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/RsmData.h"
#include "gamedata/math/Vec3.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/model/Rsm2Model.h"
#include "viewer/model/RsmNode.h"
#include "viewer/texture/TextureMaker.h"

class RsmModel : public RsmModelData {
 public:
  static constexpr int MaxNodes = RsmMaxNodes;

  RsmModel() = default;
  RsmModel(const RsmModel&) = default;
  RsmModel(RsmModel&&) = default;
  RsmModel& operator=(const RsmModel&) = default;
  RsmModel& operator=(RsmModel&&) = default;
  virtual ~RsmModel() = default;

  // Reads the file at modelPath and makes its textures from gameFolder. False
  // when the file can't be read (the record is then left as it was, but for its
  // readResult), or when it is not a model file of a version we read (the record
  // is then empty). The file is read through files (caches of this call alone when null).
  bool Load(const std::string& gameFolder, const std::string& modelPath, const TextureMaker& maker = GlTextureMaker(),
            GameFiles* files = nullptr);
  // The same from bytes already in memory (what Load does once it has the file):
  // either generation, told apart by the bytes.
  ReadResult LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder, const TextureMaker& maker);

  // Makes the model the given second-generation record, its textures made through
  // maker (what LoadBytes does with such a file once it is read).
  void TakeRsm2(Rsm2Data read, const std::string& gameFolder, const TextureMaker& maker);

  // Makes what drawing keeps in the current context: the nodes' display lists.
  void PrepareDrawing();
  // Makes what the sun's smooth shading needs, when the file asks for it: the
  // nodes' corners with smooth normals, and with lists their display lists.
  void PrepareSunLight(bool lists = true);

  // Draws the model at position (px, py, pz), turned by rx, ry, rz degrees about
  // x, then y, then z, and scaled by (sx, sy, sz); the model is mirrored in y. Lit
  // by a sun already set up when the frame's look has it, shaded as the file asks;
  // its faces left in the frame's batch when it has one and they are drawn in runs.
  // A second-generation model shows its keys at the frame's moment and is not
  // recentred on its box. Leaves the modelview matrix as it found it.
  void Draw(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy, float sz,
            const FrameContext& frame) const;
  // Node n and, below it, every node whose parent it is, in index order.
  // stackRoom: matrix-stack entries still free (a deep tree must not overflow the stack).
  void DrawNode(const RsmBox* box, int n, const RsmNode* parent, int stackRoom, const FaceDrawing& how) const;

  // The position that shows the model on its own as an older one stands: its box
  // centred in x and z with its top at y = 0 (all zeros for an older model, which
  // its drawing centres itself).
  Vec3 ShownAlonePosition() const;

  bool IsSecondGeneration() const { return secondGeneration; }

  std::vector<RsmNode> nodes;  // MaxNodes slots once loaded; slot 0 is the root
  std::vector<uint32_t> glTextures;
  std::vector<uint8_t> textureAlpha;  // 1: drawn blended, 0: drawn with the alpha test
  std::vector<uint8_t> textureDropping;  // 1: has a texel the alpha test drops (as its maker said)
  ReadResult readResult;  // what the last load made of its file
  bool secondGeneration = false;
  Rsm2Model rsm2;  // the second-generation model, when that is what was read
  // Faces one by one, or grouped into vertex arrays; the build option MORVIC_STRAIGHT_DRAWING sets the default.
#ifdef MORVIC_STRAIGHT_DRAWING
  bool straightDrawing = true;
#else
  bool straightDrawing = false;
#endif
};
