// The water of a loaded ground as OpenGL draws it: the cells it lies over,
// grouped by zone, and the 32 pictures of each water type they use, made once
// per load. Which cells and what moves where is Water.h's; this draws it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/GndData.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/map/DrawingBudget.h"
#include "viewer/map/Water.h"
#include "viewer/texture/TextureMaker.h"

// What one drawing of the water handed to OpenGL.
struct WaterDrawStats {
  int cellsTested = 0;  // cells under water put to the view volume test
  int cellsDrawn = 0;   // one quad each
};

class WaterSurface {
 public:
  // Settles the cells of ground the plan's water lies over (those with a top
  // surface that reach the water) and makes the pictures of the types their
  // zones use through the maker. A picture the maker can't make (or a maker
  // without createJpeg) leaves that frame plain blue; nothing is told. Replaces
  // whatever an earlier load made. Cells the budget (when given) has no room for
  // leave the ground without water.
  void Load(const WaterPlan& plan, const GndData& ground, const std::string& gameFolder, const TextureMaker& maker,
            DrawingBudget* budget = nullptr);

  // Draws the water in view at the frame's moment (seconds since the scene was
  // shown), in the caller's frame as the ground is drawn in it, blended over what
  // is drawn already and without writing depth; the GL state is left as it was found.
  WaterDrawStats Draw(const FrameContext& frame) const;

  int32_t CellCount() const { return cellCount; }
  // The picture a cell's water shows at a moment, and whether it was made (for
  // tests); false when the cell has no water.
  bool PictureAt(int32_t row, int32_t column, double seconds, uint32_t& texture, bool& made) const;

  // More water types than this in one ground are drawn plain blue: the game has
  // about a dozen, and a hostile file must not make thousands of pictures.
  static constexpr size_t MaxWaterTypes = 16;

 private:
  struct Pictures {
    int32_t type = 0;
    std::array<uint32_t, WaterFrameCount> textures{};
    std::array<bool, WaterFrameCount> made{};
  };
  struct Cell {
    int32_t row, column;
  };
  // Square blocks of a zone's cells, tested against the view volume before their
  // cells: a block wholly outside holds no cell that would pass, one wholly inside
  // only cells that do.
  static constexpr int32_t BlockCells = 8;
  struct Block {
    float center[3], half[3];
    uint32_t first, count;  // its cells in the zone's list
  };
  struct Zone {
    WaterSettings settings;
    int32_t pictures = -1;  // index into pictures, -1 for plain blue
    std::vector<Cell> cells;  // block by block, each block's in the ground's cell order
    std::vector<Block> blocks;
    // The corner diagonals (column + row) its cells' corners lie on: the waves
    // depend on nothing else, so a frame takes one sine per diagonal.
    int32_t firstDiagonal = 0, diagonalCount = 0;
  };

  const Zone* ZoneOfCell(int32_t row, int32_t column) const;

  int32_t width = 0, height = 0;  // of the ground the cells lie in
  int32_t cellCount = 0;
  std::vector<Zone> zones;  // only zones over some cell, in the order their first cell comes
  std::vector<Pictures> pictures;

  void BuildBlocks(Zone& zone) const;
};
