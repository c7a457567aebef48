// One node of a model as the viewer draws it: the node as read, its textures,
// its animation clock and what its drawing keeps.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gamedata/formats/RsmData.h"
#include "gamedata/math/Vec3.h"
#include "viewer/model/ModelShading.h"
#include "viewer/model/RsmDraw.h"

class RsmNode : public RsmNodeData {
 public:
  RsmNode() = default;
  // The node as read; slot i takes the texture and alpha flag of the model texture
  // its index names, and an index outside the model's list gives texture 0 and flag 0.
  RsmNode(RsmNodeData data, const std::vector<uint32_t>& modelTextures, const std::vector<uint8_t>& modelAlpha);
  RsmNode(const RsmNode&) = default;
  RsmNode(RsmNode&&) = default;
  RsmNode& operator=(const RsmNode&) = default;
  RsmNode& operator=(RsmNode&&) = default;
  virtual ~RsmNode() = default;

  // Plays the keys, applies scale, translation and rotation (left on the matrix
  // stack for the children), then offset and node matrix inside a push of its
  // own, and draws the faces. box is the model's box for the root (parent null).
  void DrawMesh(const RsmBox* box, const RsmNode* parent);

  int32_t animClock = 0;
  std::vector<uint32_t> glTextures;  // per slot
  std::vector<uint8_t> textureAlpha;  // per slot: 1 drawn blended, 0 alpha tested
  // Faces one by one (true) or as vertex arrays in runs of one texture slot; the
  // model sets it for its nodes before drawing them.
  bool straightDrawing = false;
  // How the faces take the sun (the model sets it before drawing); Plain draws as without a sun.
  ModelShading shading = ModelShading::Plain;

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
  // The run corners with each face's normal replaced by its smooth corner normals,
  // made on first use.
  const std::vector<float>& SmoothCorners() const;
  // Draws run k's triangles (no state set), with the smooth corner normals when
  // smooth is set. They are kept in display lists made on the first call after a
  // read, in the context current then: the viewer makes a new context only together
  // with a new read (F1). Without lists, from the arrays.
  void DrawRun(size_t k, bool smooth = false) const;

  // When set (and faces aren't drawn one by one), the faces go to this batch,
  // which draws them later with the other nodes' faces grouped per texture.
  class FaceBatch* batch = nullptr;

 private:
  void DrawFaces() const;
  void DrawFacesStraight() const;
  void DrawFacesGrouped() const;
  void BuildRuns() const;
  void BuildSmoothCorners() const;

  mutable bool runsBuilt = false;
  mutable std::vector<float> runCorners;
  mutable std::vector<FaceRun> runs;
  mutable Vec3 runsLow, runsHigh;
  mutable uint32_t runLists = 0;  // the first of one list per run; 0 until made
  mutable bool listsTried = false;
  // The same for smooth shading, made only once a smooth drawing asks for them.
  mutable bool smoothBuilt = false;
  mutable std::vector<float> smoothCorners;
  mutable uint32_t smoothLists = 0;
  mutable bool smoothListsTried = false;
};
