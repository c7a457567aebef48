// One node of a model: a triangle mesh with its transforms, texture slots and
// optional rotation keys.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "viewer/camera/Vec3.h"
#include "viewer/model/RsmRecords.h"
#include "gamedata/ByteCursor.h"

class RsmNode {
 public:
  RsmNode() = default;
  RsmNode(const RsmNode&) = default;
  RsmNode(RsmNode&&) = default;
  RsmNode& operator=(const RsmNode&) = default;
  RsmNode& operator=(RsmNode&&) = default;
  virtual ~RsmNode() = default;

  // Reads one node at the cursor. Slot i takes the texture name and alpha flag of
  // the model texture its index names; an index outside the model's list gives
  // texture 0 and flag 0. The first node carries the main node name and the
  // stored node count in front of its own name.
  void Read(ByteCursor& file, const std::vector<uint32_t>& modelTextures, const std::vector<uint8_t>& modelAlpha,
            bool first);

  // The box of the matrix-transformed vertices, moved by position + offset
  // unless the node is a model's only node.
  void ComputeBounds();

  // Plays the keys, applies scale, translation and rotation (left on the matrix
  // stack for the children), then offset and node matrix inside a push of its
  // own, and draws the faces. box is the model's box for the root (parent null).
  void DrawMesh(const RsmBox* box, const RsmNode* parent);

  std::array<float, 9> matrix{};  // three columns
  Vec3 offset;
  Vec3 position;
  float rotAngle = 0;  // radians
  Vec3 rotAxis;
  Vec3 scale;
  std::vector<Vec3> vertices;
  Vec3 boxCenter, boxMin, boxMax;
  RsmName linkName{};    // the name children's parent names are matched against
  RsmName parentName{};  // for the first node: its own name
  bool isSingle = false;
  int32_t animClock = 0;
  int32_t fileNodeCount = 0;  // first node only; plays no part in reading
  std::vector<int32_t> textureIndices;
  RsmName rootParentName{};  // first node only
  std::vector<RsmTexCoord> texCoords;
  std::vector<RsmFace> faces;
  int32_t vertexCount = 0, texCoordCount = 0, faceCount = 0;
  int32_t textureCount = 0;
  std::vector<uint32_t> glTextures;
  std::vector<uint8_t> textureAlpha;
  int32_t rotKeyCount = 0;
  std::vector<RsmRotKey> rotKeys;
  // Faces one by one (true) or as vertex arrays in runs of one texture slot; the
  // model sets it for its nodes before drawing them.
  bool straightDrawing = false;

  // Consecutive faces of one texture slot: drawn with one bind and one draw call,
  // in the faces' own order. Made on the first draw after a read from the node's
  // data alone (texture ids are looked up when drawing), so any context can use them.
  struct FaceRun {
    size_t slot;
    int32_t first, count;  // in triangles of the corner array
  };
  const std::vector<FaceRun>& Runs() const;
  // Per corner: u, v, the face's normal, the point (GL_T2F_N3F_V3F).
  const std::vector<float>& RunCorners() const;
  // The box of the points of the runs, in the node's own coordinates (as drawn).
  const Vec3& RunsLow() const { return runsLow; }
  const Vec3& RunsHigh() const { return runsHigh; }
  // The texture a run binds (0 without slots) and whether it is added (blended)
  // rather than alpha tested.
  uint32_t RunTexture(const FaceRun& run) const;
  bool RunBlended(const FaceRun& run) const;
  // Leaves the current normal and texture coordinate as the last face's own calls would.
  void SetLastCornerAttributes() const;
  // Draws run k's triangles (no state set). They are kept in display lists made on
  // the first call after a read, in the context current then: the viewer makes a new
  // context only together with a new read (F1). Without lists, from the arrays.
  void DrawRun(size_t k) const;

  // When set (and faces aren't drawn one by one), the faces go to this batch,
  // which draws them later with the other nodes' faces grouped per texture.
  class FaceBatch* batch = nullptr;

 private:
  void DrawFaces() const;
  void DrawFacesStraight() const;
  void DrawFacesGrouped() const;
  void BuildRuns() const;

  mutable bool runsBuilt = false;
  mutable std::vector<float> runCorners;
  mutable std::vector<FaceRun> runs;
  mutable Vec3 runsLow, runsHigh;
  mutable uint32_t runLists = 0;  // the first of one list per run; 0 until made
  mutable bool listsTried = false;
};
