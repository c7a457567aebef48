// The walkable cells over the ground: each cell of an altitude grid (GAT) as a
// translucent quad at its own corner heights, tinted by what it is, laid out
// once in vertex arrays, block by block, and drawn a range per run of blocks in view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/formats/GatData.h"
#include "viewer/map/DrawingBudget.h"

// A GAT cell is half a ground cube each way.
constexpr float GatCellSize = 5.0f;

// What a cell is, as its tint tells it.
enum class CellKind { Walkable, Blocked, Shootable, Water, Other };

// The water bit wins over the type; types the game does not name are Other.
CellKind KindOfCell(const GatCell& cell);
// RGBA of each kind as drawn (alpha included): one table for the drawing and the key list.
struct CellTint {
  CellKind kind;
  uint8_t rgba[4];
  const char* name;  // as F9's line names it
};
extern const CellTint CellTintTable[5];
const CellTint& TintOf(CellKind kind);

// The half sides of the frame the cells are placed in: the ground's (its cubes
// are 10 units) when it has cells, else the grid's own, so cell (0, 0) lies at
// the south-west corner of the map either way.
struct MapExtent {
  float halfX = 0;
  float halfY = 0;
};
MapExtent MapExtentOf(int32_t groundWidth, int32_t groundHeight, const GatData& gat);

class CellTints {
 public:
  // Lays out the cells the grid holds (only those; cells with a corner that is
  // not a finite number are left out), within budget when one is given: without
  // room nothing is kept and Build says false.
  bool Build(const GatData& gat, DrawingBudget* budget = nullptr);
  bool Built() const { return built; }
  size_t Quads() const { return colours.size() / 16; }
  // In ground-local coordinates (x east, y north, heights down, a cell 5 units):
  // the caller has set up the ground's frame. The blocks of cells outside the view
  // volume are left out. Translucent, depth-tested without writing depth, pulled
  // towards the eye so it never fights the ground; every state it changes is put
  // back. The quads handed over.
  size_t Draw() const;

 private:
  // Square blocks of cells, each a range of the arrays with the box of its corners.
  struct Block {
    size_t first = 0, quads = 0;
    float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  };
  bool built = false;
  std::vector<Block> blocks;
  std::vector<float> corners;    // x, y, z of four corners a quad
  std::vector<uint8_t> colours;  // RGBA of each corner
};
