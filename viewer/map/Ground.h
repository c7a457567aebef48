// A ground file (GND) as the viewer draws it: the ground as read, with a texture
// made for every name of its table, and what its drawing keeps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/formats/GndData.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/gl/GlFunctions.h"
#include "viewer/gl/SubmissionPacer.h"
#include "viewer/map/DrawingBudget.h"
#include "viewer/map/GroundLightmaps.h"
#include "viewer/map/KeepGoing.h"
#include "viewer/map/WaterSurface.h"
#include "viewer/texture/TextureMaker.h"

// What one drawing handed to OpenGL: cheap counters for tests and benchmarks.
struct GroundDrawStats {
  int cellsTested = 0;    // cells put to the view volume test (their own, or their block's)
  int cellsVisible = 0;   // cells that passed it
  int surfacesDrawn = 0;  // quads submitted
};

class Ground : public GndData {
 public:
  virtual ~Ground() = default;

  // Reads the ground file and makes its textures through the maker. Always true:
  // a missing file, or one that is not a ground file of a version we read, leaves
  // the record empty (readResult says which); a short or inconsistent one keeps
  // what it holds. Everything of an earlier load is replaced. The file is read
  // through files (caches of this call alone when null). The drawing caches are
  // made within budget (a budget of its own, SceneDrawingBudget, when null);
  // those that don't fit are not made, and the ground is drawn without them.
  // keepGoing is asked between its textures; false ends the load there with a
  // part of the ground.
  bool Load(const std::string& gameFolder, const std::string& path, const TextureMaker& maker = GlTextureMaker(),
            GameFiles* files = nullptr, std::shared_ptr<DrawingBudget> budget = nullptr,
            const KeepGoing& keepGoing = {});
  // The same over the file's bytes in memory.
  ReadResult LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder, const TextureMaker& maker,
                       std::shared_ptr<DrawingBudget> budget = nullptr, const KeepGoing& keepGoing = {});
  // The budget the drawing caches are made in: the last load's (one of its own before any).
  DrawingBudget& Budget();

  // Makes the grouped drawing's quads and buffer in the current context: the viewer
  // does it as part of a load. Asks keepGoing every few rows of cells; false leaves
  // them unmade (and the ground drawn one quad at a time until they are made).
  void PrepareDrawing(const KeepGoing& keepGoing = {});
  // The same without a context: the quads and the buffer's vertices laid out, no buffer made.
  void PrepareDrawingWithoutGl();
  // Makes the lit drawing's share (its atlas pages, each quad's tint and atlas
  // place) in the current context, for frames whose look asks for the lightmaps:
  // the first such frame makes it. Within the budget; without room, not made.
  void PrepareLightmaps();
  // What the grouped drawing's buffer holds, in bytes.
  size_t QuadBufferBytes() const { return quadBufferBytes; }

  // Draws the cells in view as textured quads in the caller's frame, centred on its
  // origin: lit when the frame's look asks for the lightmaps and they are made,
  // else one by one or grouped as straightDrawing says. The water is DrawWater's.
  void Draw(const FrameContext& frame) const { DrawCounted(frame); }
  GroundDrawStats DrawCounted(const FrameContext& frame) const;
  // The same cells and quads with one bind and one glBegin/glEnd per quad, in cell order.
  GroundDrawStats DrawStraight() const;
  // The same cells and quads grouped per texture, one bind per texture: from a buffer
  // object laid out per texture and tile where the context has them (a tile wholly in
  // view drawn as one range, the cells of one on the edge of the view tested one by
  // one), else in immediate mode; the bound texture and texture coordinate are left
  // as DrawStraight leaves them. Without the quads (refused, or not made) one by one.
  // The pacer, when given, is told of the buffer's triangles.
  GroundDrawStats DrawGrouped(SubmissionPacer* pacer = nullptr) const;
  // The grouped drawing in the game's look, whichever drawing is chosen: each ground texture tinted by
  // its surface's colour, then darkened by the shadow and brightened by the coloured light of the
  // surface's lightmap slice. A surface naming no slice of the table keeps texture and colour alone.
  // Without the lit drawing's share (refused, or not made) the plain drawing.
  GroundDrawStats DrawLit() const;
  // Draws the lightmaps in three passes even where three texture units would do them in one.
  bool lightmapsInPasses = false;

  // With the frame's look.water on, the water over the cells in view at the frame's
  // moment, blended over whatever was drawn before it: called after the ground (and
  // a world's models). Nothing at all when off.
  WaterDrawStats DrawWater(const FrameContext& frame) const;

  // Whether the grouped drawing's quads, and the lightmap drawing's share, were left out for the budget.
  bool QuadsRefused() const { return quadsRefused; }
  bool LitRefused() const { return litRefused; }

  // The texture a surface selects; false when its index lies outside the table.
  bool TextureOf(const GroundSurface& surface, uint32_t& texture) const;

  std::vector<uint32_t> textureIds;  // the texture made for each name of the table
  // The water DrawWater shows: the ground's own from its file, unless a world lays its own over it.
  WaterSurface waterSurface;
  ReadResult readResult;  // what the last load made of its file
  // Which of the two drawings Draw uses; the build option MORVIC_STRAIGHT_DRAWING sets the default.
#ifdef MORVIC_STRAIGHT_DRAWING
  bool straightDrawing = true;
#else
  bool straightDrawing = false;
#endif

 private:
  void Clear();
  // False, with nothing made, when they don't fit the budget or keepGoing says stop.
  bool BuildQuads(const KeepGoing& keepGoing = {});
  // The quads as triangles in a buffer object, per texture, then tile, then cell; false without buffer
  // objects, or when the budget has no room. Without upload, the vertices are laid out and dropped.
  bool BuildQuadBuffer(bool upload = true, const KeepGoing& keepGoing = {});
  GroundDrawStats DrawGroupedImmediate() const;
  GroundDrawStats DrawGroupedFromBuffer(SubmissionPacer* pacer) const;
  // Square blocks of cells, tested before their cells (below).
  enum class BlockView : uint8_t { Outside, Inside, Mixed };
  std::vector<BlockView> ClassifyBlocks(const class Frustum& frustum) const;
  // Leaves the bound texture and texture coordinate as the one-by-one drawing leaves them.
  void LeaveLastQuadState(int32_t lastQuad) const;
  // Per texture index, the corner numbers of the quads of the cells in view, in
  // cell order; the last quad taken, or -1.
  using QuadBuckets = std::vector<std::vector<uint32_t>>;
  int32_t BucketQuadsInView(GroundDrawStats& stats, QuadBuckets& buckets) const;
  // False, with nothing made, when the lightmap drawing's share doesn't fit the budget.
  bool BuildLit();
  void DrawLitInOnePass(const QuadBuckets& buckets) const;
  void DrawLitInPasses(const QuadBuckets& buckets) const;

  // The grouped drawing's quads, made from the cells on the first draw after a load:
  // texture coordinates and ground-local points, four corners per quad (u, v, x, y, z).
  struct CellQuads {
    int32_t front = -1, right = -1, top = -1;  // quad numbers, -1 for none
  };
  std::shared_ptr<DrawingBudget> drawingBudget;
  bool quadsBuilt = false;
  bool quadsRefused = false;  // by the budget: drawn one by one
  std::vector<float> quadCorners;
  std::vector<uint16_t> quadTextures;  // the texture index of each quad
  std::vector<int32_t> quadSurfaces;   // the surface of each quad
  std::vector<CellQuads> cellQuads;

  // The lit drawing's share, made on its first draw after a load: the atlas, and per quad its
  // tint, its slice's page (NoPage without one) and the atlas coordinates of its corners.
  static constexpr uint32_t NoPage = UINT32_MAX;
  struct LitQuad {
    uint32_t page = NoPage;
    uint8_t rgb[3] = {255, 255, 255};
    SliceEffect effect;
  };
  bool litBuilt = false;
  bool litRefused = false;  // by the budget: drawn without the lightmaps
  bool threeUnits = false;  // the context has multitexturing with three units and adding
  GlFunctions gl;           // the context's entry points past 1.1, taken with the buffer or threeUnits
  GroundLightmaps lightmapAtlas;
  std::vector<LitQuad> litQuads;
  std::vector<float> litCoords;  // (s, t) per corner

  // Square blocks (tiles) of cells, tested before their cells: a block wholly outside
  // the view volume holds no cell that would pass, one wholly inside only cells that do.
  static constexpr int32_t BlockCells = 16;
  struct CellBlock {
    float center[3], half[3];
    bool finite;  // false: its cells are always tested one by one
    int32_t cells = 0;     // cells in the block
    int32_t quads = 0;     // quads with a texture of the table
    int32_t lastQuad = -1;  // the last of them in cell order
  };
  void BuildBlocks();
  int32_t blocksAcross = 0;
  std::vector<CellBlock> blocks;

  // The buffer object of the grouped drawing, made on its first draw after a load in
  // the context current then. Per texture and block, the range of its triangles;
  // per quad, its first vertex (six per quad).
  struct VertexRange {
    int32_t first = 0, count = 0;
  };
  bool quadBufferTried = false;
  uint32_t quadBuffer = 0;  // 0: none, drawn in immediate mode
  size_t quadBufferBytes = 0;
  std::vector<VertexRange> blockRanges;  // [texture * blocks + block]
  std::vector<uint32_t> quadFirstVertex;
};
