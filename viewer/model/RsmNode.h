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
  // The node as read, its runs laid out; slot i takes the texture and alpha flag of
  // the model texture its index names, and an index outside the model's list gives
  // texture 0 and flag 0.
  RsmNode(RsmNodeData data, const std::vector<uint32_t>& modelTextures, const std::vector<uint8_t>& modelAlpha,
          const std::vector<uint8_t>& modelDropping = {});
  RsmNode(const RsmNode&) = default;
  RsmNode(RsmNode&&) = default;
  RsmNode& operator=(const RsmNode&) = default;
  RsmNode& operator=(RsmNode&&) = default;
  virtual ~RsmNode() = default;

  // Plays the keys, applies scale, translation and rotation (left on the matrix
  // stack for the children), then offset and node matrix inside a push of its
  // own, and draws the faces as how says. box is the model's box for the root (parent null).
  void DrawMesh(const RsmBox* box, const RsmNode* parent, const FaceDrawing& how = FaceDrawing()) const;

  // The rotation keys' clock: the one value drawing changes, 100 more each time a
  // keyed node is drawn (the clock counts draws, not time).
  mutable int32_t animClock = 0;
  std::vector<uint32_t> glTextures;  // per slot
  std::vector<uint8_t> textureAlpha;  // per slot: 1 drawn blended, 0 alpha tested
  std::vector<uint8_t> textureDropping;  // per slot: 1 the texture has texels the alpha test drops

  // Consecutive faces of one texture slot and one kind of sides: drawn with one
  // bind and one draw call, in the faces' own order. Made from the node's data alone (texture ids are
  // looked up when drawing), so any context can use them.
  struct FaceRun {
    size_t slot;
    int32_t first, count;  // in triangles of the corner array
    bool twoSided = false;  // the faces' mark: drawn from both sides
  };
  // Lays out the runs from the node's faces: the constructor from a read node does
  // it; a node whose data is changed after makes them again with this.
  void PrepareRuns();
  // The runs' display lists, in the current context: the viewer makes a new
  // context only together with a new read (F1). Without them runs draw from the arrays.
  void PrepareLists();
  // The corners with smooth normals for the sun's smooth shading, and with lists their display lists.
  void PrepareSmoothShading(bool lists);

  const std::vector<FaceRun>& Runs() const { return runs; }
  // Per corner: u, v, the face's normal, the point (GL_T2F_N3F_V3F).
  const std::vector<float>& RunCorners() const { return runCorners; }
  // The box of the points of the runs, in the node's own coordinates (as drawn).
  const Vec3& RunsLow() const { return runsLow; }
  const Vec3& RunsHigh() const { return runsHigh; }
  // The texture a run binds (0 without slots) and whether it is added (blended)
  // rather than alpha tested.
  uint32_t RunTexture(const FaceRun& run) const;
  bool RunBlended(const FaceRun& run) const;
  // Whether the run's texture may have texels the alpha test drops: unless its maker
  // said it has none, it counts as having some.
  bool RunDropsTexels(const FaceRun& run) const;
  // Leaves the current normal and texture coordinate as the last face's own calls would.
  void SetLastCornerAttributes() const;
  // The run corners with each face's normal replaced by its smooth corner normals,
  // once PrepareSmoothShading made them; the run corners until then.
  const std::vector<float>& SmoothCorners() const { return smoothBuilt ? smoothCorners : runCorners; }
  // Draws run k's triangles (no state set), with the smooth corner normals when
  // smooth is set: from their display list where one was made, else from the arrays.
  void DrawRun(size_t k, bool smooth = false) const;

 private:
  void DrawFacesStraight(ModelShading shading, bool hideBacks) const;
  void DrawFacesGrouped(ModelShading shading, bool hideBacks) const;

  // What drawing keeps: the runs from the data, their lists in the context they
  // were made in, and the same for smooth shading once asked for.
  std::vector<float> runCorners;
  std::vector<FaceRun> runs;
  Vec3 runsLow, runsHigh;
  uint32_t runLists = 0;  // the first of one list per run; 0 without
  bool listsTried = false;
  bool smoothBuilt = false;
  std::vector<float> smoothCorners;
  uint32_t smoothLists = 0;
  bool smoothListsTried = false;
};
