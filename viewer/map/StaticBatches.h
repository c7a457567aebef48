// The faces of every placed model that never moves, carried into the world's
// frame once and kept in a buffer object grouped per texture (and per shading) in
// square tiles of the world, each tile with the box of its instances: a frame
// draws the tiles in view with one call per group, instead of each instance's
// nodes under matrices of their own.
//
// An instance is static when its model is of the first generation, drawn grouped,
// with neither rotation keys nor added (blended) faces: all its faces are
// alpha-tested, and those give the same picture in any order. The tiles are drawn
// before the other instances; a static instance that comes after an added face
// (or a model drawn at once) in the world's order and may lie behind it on screen
// is left out of the tiles for that frame and drawn as the others are, so the
// added face still hides it as it did.
//
// The vertices are the nodes' own, carried by the matrices the drawing would put
// them under: the picture is the one the nodes draw, but for single pixels on the
// faces' edges where rounding the transform in another order moves an edge across
// a pixel's centre, and depth ties.
//
// The tiles copy every face of every static instance, so they are made within the
// scene's drawing budget: an instance whose faces don't fit what is left is not
// static, and is drawn by itself from its nodes' own lists, which keep nothing per
// instance. Every count is 64-bit until it is known to fit GL's 32-bit numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/math/Vec3.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/gl/FaceState.h"
#include "viewer/gl/GlFunctions.h"
#include "viewer/map/DrawingBudget.h"
#include "viewer/gl/SubmissionPacer.h"
#include "viewer/map/KeepGoing.h"
#include "viewer/model/ModelShading.h"

class Frustum;
class RsmNode;
class World;

struct StaticDrawStats {
  int instances = 0;  // static instances drawn from the tiles
  int faces = 0;      // their faces
  int tiles = 0;      // tiles drawn
  int draws = 0;      // draw calls
};

class StaticBatches {
 public:
  // Carries the static instances of the world into the buffer, in the current
  // context (whose modelview matrix is saved and given back), taking what they
  // need from the budget; those past it stay as they are. Without buffer objects
  // nothing is static and the world draws as before. Asks keepGoing as it goes;
  // false leaves nothing built.
  void Build(World& world, DrawingBudget& budget, const KeepGoing& keepGoing = {});
  // The same without a context: the instances' matrices worked out on the CPU,
  // every texture taken as having texels the alpha test drops, the vertices laid
  // out and dropped again, nothing uploaded (Available stays false; the counts and
  // the instances chosen are those Build would give).
  void BuildWithoutGl(World& world, DrawingBudget& budget);
  // Drops what was built (the buffer stays with its context, as textures do).
  void Forget() { *this = StaticBatches(); }

  bool Built() const { return built; }
  // What the buffers hold, in bytes (the smooth normals once made).
  size_t BufferBytes() const { return bufferBytes + smoothBytes; }
  // Corners laid out, and static instances: what the build chose.
  uint64_t CornerCount() const { return cornerCount; }
  size_t StaticCount() const;
  bool Available() const { return buffer != 0; }
  bool IsStatic(size_t instance) const { return instance < instanceTile.size() && instanceTile[instance] >= 0; }
  // Whether a model's drawing may add light onto what lies behind it, or draws at
  // once instead of through the face batch: what the static tiles must keep their place for.
  bool DrawsAtItsPlace(size_t model) const { return model < modelAtItsPlace.size() && modelAtItsPlace[model]; }
  // The box of a tile (the boxes of its instances), in the world's frame.
  size_t TileCount() const { return tiles.size(); }
  bool TileBox(size_t tile, Vec3& center, Vec3& half) const;
  int32_t TileOf(size_t instance) const { return instance < instanceTile.size() ? instanceTile[instance] : -1; }
  // The run a static instance's drawing ends with, for the state it leaves.
  bool LastRun(size_t instance, const RsmNode*& node, uint32_t& run) const;

  // Makes the smooth normals the sun's smooth shading draws the tiles with, when a
  // group asks for them, within the budget the tiles were made in (without room, the
  // faces' own). The nodes' smooth corners must be made first (RsmNode::PrepareSmoothShading).
  void PrepareSmoothNormals();

  // Draws the static instances marked in drawn (one entry per instance) but not in
  // excluded (may be empty): with the frame's rule InView, a tile wholly inside the
  // view volume at once and the instances of one on its edge one by one as their own
  // boxes say; every tile at once with the rule Everything. Alpha-tested as the face
  // batch draws, lit by the sun where the frame's look has it and the model's shading
  // asks for it. The modelview matrix must be the world's frame, as view's planes.
  // The frame's pacer, when given, is told of each group's triangles.
  StaticDrawStats Draw(const FrameContext& frame, const Frustum& view, const std::vector<uint8_t>& drawn,
                       const std::vector<uint8_t>& excluded) const;

 private:
  struct Group {
    uint32_t texture;
    ModelShading shading;  // the model's shading when the sun is on
    bool keyed = true;     // the texture has texels the alpha test drops
  };
  struct Range {
    int32_t first = 0, count = 0;  // vertices
  };
  struct Piece {  // one instance's vertices of one group
    uint32_t group;
    int32_t first, count;
  };
  // The same vertices in spans of one kind of sides, for the frames that cull the
  // backs of one-sided faces (a piece holds one span or a few).
  struct SidedSpan {
    uint32_t group;
    int32_t first, count;
    FaceSides sides;  // relative to the world's frame
  };
  struct Tile {
    Vec3 low{}, high{};
    bool any = false;
    int32_t instances = 0, faces = 0;
  };
  // The build's phases, over what it works with between them (StaticBatches.cpp):
  // which models are static, the tile grid, each static instance's recorded runs
  // within the budget, the groups in drawing order, the ranges per group and tile,
  // and the corners carried into the world's frame. A phase that returns false
  // leaves nothing static.
  struct Making;
  void Make(World& world, DrawingBudget& budget, bool withGl, const KeepGoing& keepGoing);
  bool ChooseStaticModels(Making& making);
  void LayTiles(Making& making);
  bool RecordInstances(Making& making);
  void OrderGroups(Making& making);
  int32_t CountRanges(Making& making);
  bool CarryCorners(Making& making, std::vector<float>& vertices);
  // False when keepGoing said stop.
  bool BuildSharedVertices(const std::vector<float>& corners, DrawingBudget& budget, bool upload,
                           const KeepGoing& keepGoing);

  bool built = false;
  uint64_t cornerCount = 0;
  // The budget the smooth normals are taken from when they are made (the scene's, which outlives the tiles).
  DrawingBudget* smoothBudget = nullptr;
  GlFunctions gl;
  uint32_t buffer = 0;        // T2F_N3F_V3F per corner, the faces' own normals
  // The unlit drawing's: T2F_V3F per vertex, one for the corners of an instance's
  // group alike in both, and a vertex number per corner in the order of buffer.
  uint32_t sharedBuffer = 0, indexBuffer = 0;
  uint32_t smoothBuffer = 0;  // N3F per vertex, made on the first lit draw that needs it
  bool smoothTried = false;
  size_t bufferBytes = 0, smoothBytes = 0;
  std::vector<Group> groups;             // sorted by texture, unlit shading first
  std::vector<Range> ranges;             // [group * tiles + tile]
  std::vector<Tile> tiles;
  std::vector<int32_t> instanceTile;     // per instance: its tile, -1 when not static
  std::vector<uint8_t> modelAtItsPlace;  // per model
  std::vector<std::vector<Piece>> pieces;  // per instance
  std::vector<std::vector<SidedSpan>> sidedSpans;  // per instance
  std::vector<std::vector<size_t>> tileInstances;  // per tile, in the world's order
  struct LastRunOf {
    const RsmNode* node = nullptr;
    uint32_t run = 0;
  };
  std::vector<LastRunOf> lastRuns;  // per instance
  // What BuildSmoothNormals needs: per vertex run, its node, run and matrix.
  struct Source {
    const RsmNode* node;
    uint32_t run;
    int32_t first;  // vertex in the buffer
    std::array<float, 16> matrix;
  };
  std::vector<Source> sources;
};
