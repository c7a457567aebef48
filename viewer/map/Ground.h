// A ground file (GND): a grid of cells, each with four corner heights and up to
// three textured surfaces (its top and two walls), and the textures they use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/GroundCell.h"
#include "gamedata/formats/GroundSurface.h"
#include "viewer/texture/TextureMaker.h"

// What one drawing handed to OpenGL: cheap counters for tests and benchmarks.
struct GroundDrawStats {
  int cellsTested = 0;    // cells put to the view volume test (their own, or their block's)
  int cellsVisible = 0;   // cells that passed it
  int surfacesDrawn = 0;  // quads submitted
};

class Ground {
 public:
  virtual ~Ground() = default;

  // Reads the ground file and makes its textures through the maker. Always true:
  // a missing file leaves the record empty, a short or inconsistent one keeps
  // what it holds. Everything of an earlier load is replaced. The file is read
  // through files (caches of this call alone when null).
  bool Load(const std::string& gameFolder, const std::string& path, const TextureMaker& maker = GlTextureMaker(),
            GameFiles* files = nullptr);
  // The same over the file's bytes in memory.
  void LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder, const TextureMaker& maker);

  // Draws the cells in view as textured quads in the caller's frame, centred on its origin.
  void Draw();
  GroundDrawStats DrawCounted();
  // The same cells and quads with one bind and one glBegin/glEnd per quad, in cell order.
  GroundDrawStats DrawStraight();
  // The same cells and quads from vertex arrays, one texture bind and one draw call
  // per texture; the bound texture and texture coordinate are left as DrawStraight leaves them.
  GroundDrawStats DrawGrouped();

  // The surface an index from a cell names; null for -1 and anything outside the table.
  const GroundSurface* SurfaceAt(int32_t index) const;
  // The texture a surface selects; false when its index lies outside the table.
  bool TextureOf(const GroundSurface& surface, uint32_t& texture) const;

  int32_t width = 0;   // cells per row
  int32_t height = 0;  // rows
  int32_t textureCount = 0;
  std::vector<uint32_t> textureIds;
  std::vector<GroundCell> cells;  // row-major: row r, column c at r * width + c
  std::vector<GroundSurface> surfaces;
  int32_t surfaceCount = 0;
  std::vector<std::array<uint8_t, 256>> lightmaps;  // kept as read; drawing doesn't use them
  int32_t lightmapCount = 0;
  // Which of the two drawings Draw uses; the build option MORVIC_STRAIGHT_DRAWING sets the default.
#ifdef MORVIC_STRAIGHT_DRAWING
  bool straightDrawing = true;
#else
  bool straightDrawing = false;
#endif

 private:
  void Clear();
  void BuildQuads();

  // The grouped drawing's quads, made from the cells on the first draw after a load:
  // texture coordinates and ground-local points, four corners per quad (u, v, x, y, z).
  struct CellQuads {
    int32_t front = -1, right = -1, top = -1;  // quad numbers, -1 for none
  };
  bool quadsBuilt = false;
  std::vector<float> quadCorners;
  std::vector<uint16_t> quadTextures;  // the texture index of each quad
  std::vector<CellQuads> cellQuads;
  std::vector<std::vector<uint32_t>> quadBuckets;  // per texture index: corner numbers for one frame

  // Square blocks of cells, tested before their cells: a block wholly outside the
  // view volume holds no cell that would pass, one wholly inside only cells that do.
  static constexpr int32_t BlockCells = 8;
  struct CellBlock {
    float center[3], half[3];
    bool finite;  // false: its cells are always tested one by one
  };
  enum class BlockView : uint8_t { Outside, Inside, Mixed };
  void BuildBlocks();
  int32_t blocksAcross = 0;
  std::vector<CellBlock> blocks;
  std::vector<BlockView> blockViews;  // for one frame
};
