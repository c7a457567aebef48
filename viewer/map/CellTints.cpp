/*
 * Turns an altitude grid into coloured quads once, then draws the ones in view each frame. Build
 * walks the grid in square blocks and appends 12 floats and 16 colour bytes for each cell it
 * keeps, so the two arrays stay in step and a block is one contiguous range of quads with a
 * bounding box. Draw tests those boxes against the view volume and joins neighbouring ranges into
 * few calls. It hands over nothing until a Build has succeeded.
 */
#include "viewer/map/CellTints.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "gamedata/math/CheckedSize.h"
#include "viewer/camera/Frustum.h"

namespace {

// Heights grow downwards: the tint sits this far above the cell's own surface,
// and the polygon offset pulls it further towards the eye where the slope is steep.
constexpr float Lift = 0.25f;
// Cells a block side: a 600 x 600 grid has 1,444 blocks to test.
constexpr size_t BlockCells = 16;
// The most quads one call hands over, as the rest of the drawing's calls.
constexpr size_t QuadsPerCall = 65536;

}  // namespace

const CellTint CellTintTable[5] = {
    {CellKind::Walkable, {40, 220, 40, 110}, "walkable"},
    {CellKind::Blocked, {230, 30, 30, 120}, "blocked"},
    {CellKind::Shootable, {250, 170, 0, 130}, "shootable"},
    {CellKind::Water, {30, 90, 255, 130}, "water"},
    {CellKind::Other, {220, 0, 220, 130}, "other type"},
};

CellKind KindOfCell(const GatCell& cell) {
  if (cell.water) return CellKind::Water;
  switch (cell.type) {
    case 0: return CellKind::Walkable;
    case 1: return CellKind::Blocked;
    case 5: return CellKind::Shootable;
    default: return CellKind::Other;
  }
}

const CellTint& TintOf(CellKind kind) {
  for (const CellTint& tint : CellTintTable)
    if (tint.kind == kind) return tint;
  // Relies on Other being the last entry of the table.
  return CellTintTable[4];
}

MapExtent MapExtentOf(int32_t groundWidth, int32_t groundHeight, const GatData& gat) {
  // Both branches agree for matching files: a ground 300 cubes wide gives 300 * 5 = 1500, and its
  // 600 cells give 600 * 5 / 2 = 1500.
  if (groundWidth > 0 && groundHeight > 0) return {groundWidth * 5.0f, groundHeight * 5.0f};
  return {gat.width * GatCellSize / 2, gat.height * GatCellSize / 2};
}

bool CellTints::Build(const GatData& gat, DrawingBudget* budget) {
  // Emptied before the budget is asked, so a refusal leaves nothing to draw instead of the
  // previous grid.
  built = false;
  corners.clear();
  colours.clear();
  blocks.clear();
  // Each cell the grid holds, and no more: a short file holds fewer than width x height.
  const size_t count = gat.width > 0 ? gat.cells.size() : 0;
  // Width 1 for an empty grid keeps the divisions below from dividing by zero.
  const size_t width = count ? static_cast<size_t>(gat.width) : 1;
  // Rounded up so a partial last row counts: 250 cells at width 100 make 3 rows.
  const size_t rows = (count + width - 1) / width;
  const size_t blocksAcross = (width + BlockCells - 1) / BlockCells, blocksDown = (rows + BlockCells - 1) / BlockCells;
  // An upper bound, as if no cell were skipped: 64 bytes a cell (four corners of 12 bytes position
  // and 4 bytes colour) plus every block.
  const uint64_t bytes = SizeSum(SizeProduct(count, 4 * (3 * sizeof(float) + 4)),
                                 SizeProduct(count ? blocksAcross : 0, blocksDown, sizeof(Block)));
  if (budget && !budget->Take(bytes)) return false;
  corners.reserve(count * 12);
  colours.reserve(count * 16);
  for (size_t by = 0; by < blocksDown && count; ++by) {
    for (size_t bx = 0; bx < blocksAcross; ++bx) {
      Block block;
      // Counted in quads, not cells, because skipped cells leave no gap in the arrays.
      block.first = Quads();
      block.low[0] = block.low[1] = block.low[2] = INFINITY;
      block.high[0] = block.high[1] = block.high[2] = -INFINITY;
      for (size_t y = by * BlockCells; y < std::min(rows, (by + 1) * BlockCells); ++y) {
        for (size_t x = bx * BlockCells; x < std::min(width, (bx + 1) * BlockCells); ++x) {
          const size_t i = y * width + x;
          if (i >= count) break;
          const GatCell& cell = gat.cells[i];
          bool finite = true;
          for (float h : cell.heights) finite = finite && std::isfinite(h);
          if (!finite) continue;
          const float x0 = static_cast<float>(x) * GatCellSize, y0 = static_cast<float>(y) * GatCellSize;
          const float x1 = x0 + GatCellSize, y1 = y0 + GatCellSize;
          // South-west, south-east, north-east, north-west: round the quad.
          const float quad[12] = {x0, y0, cell.heights[0] - Lift, x1, y0, cell.heights[1] - Lift,
                                  x1, y1, cell.heights[3] - Lift, x0, y1, cell.heights[2] - Lift};
          corners.insert(corners.end(), quad, quad + 12);
          for (int k = 0; k < 4; ++k)
            for (int axis = 0; axis < 3; ++axis) {
              block.low[axis] = std::min(block.low[axis], quad[k * 3 + axis]);
              block.high[axis] = std::max(block.high[axis], quad[k * 3 + axis]);
            }
          const CellTint& tint = TintOf(KindOfCell(cell));
          for (int k = 0; k < 4; ++k) colours.insert(colours.end(), tint.rgba, tint.rgba + 4);
        }
      }
      block.quads = Quads() - block.first;
      // A block whose cells were all skipped still has its infinite box, so it must not reach
      // Draw.
      if (block.quads) blocks.push_back(block);
    }
  }
  // Returns the share of skipped cells and dropped blocks; the bytes of what was kept stay
  // charged.
  if (budget)
    budget->Give(bytes - SizeSum(SizeProduct(Quads(), 4 * (3 * sizeof(float) + 4)),
                                 SizeProduct(blocks.size(), sizeof(Block))));
  built = true;
  return true;
}

size_t CellTints::Draw() const {
  if (!built || corners.empty()) return 0;
  // The planes in ground-local coordinates, as the caller's matrices stand.
  Frustum frustum;
  frustum.Extract();
  // The current colour is saved too, since drawing with a colour array leaves it undefined.
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull towards the eye: the first scales with the polygon's slope, the second is
  // a constant step.
  glPolygonOffset(-1.0f, -4.0f);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // These are client memory addresses, so no buffer object may be bound to GL_ARRAY_BUFFER here.
  glVertexPointer(3, GL_FLOAT, 0, corners.data());
  glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
  // Blocks in view that follow each other in the arrays go in one call.
  size_t drawn = 0, runFirst = 0, runQuads = 0;
  // Splits a long run: 150,000 quads go as 65,536, 65,536 and 18,928. An empty run makes no call.
  auto handOver = [&] {
    for (size_t done = 0; done < runQuads; done += QuadsPerCall)
      glDrawArrays(GL_QUADS, static_cast<GLint>((runFirst + done) * 4),
                   static_cast<GLsizei>(std::min(QuadsPerCall, runQuads - done) * 4));
    drawn += runQuads;
    runQuads = 0;
  };
  for (const Block& block : blocks) {
    // The extra unit gives a level block's box some thickness.
    const float half[3] = {(block.high[0] - block.low[0]) / 2 + 1, (block.high[1] - block.low[1]) / 2 + 1,
                           (block.high[2] - block.low[2]) / 2 + 1};
    if (!frustum.BoxVisible((block.low[0] + block.high[0]) / 2, (block.low[1] + block.high[1]) / 2,
                            (block.low[2] + block.high[2]) / 2, half[0], half[1], half[2]))
      continue;
    // A culled or dropped block in between need not break a run; only a gap in quad numbers does.
    // With 256 quads a block, blocks starting at 0 and 256 join, and one at 768 starts a new run.
    if (runQuads && runFirst + runQuads != block.first) handOver();
    if (!runQuads) runFirst = block.first;
    runQuads += block.quads;
  }
  // The last run has no later block to trigger it.
  handOver();
  glPopClientAttrib();
  glPopAttrib();
  return drawn;
}
