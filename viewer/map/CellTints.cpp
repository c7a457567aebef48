#include "viewer/map/CellTints.h"

#include <GL/gl.h>

#include <cmath>

#include "gamedata/math/CheckedSize.h"

namespace {

// Heights grow downwards: the tint sits this far above the cell's own surface,
// and the polygon offset pulls it further towards the eye where the slope is steep.
constexpr float Lift = 0.25f;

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
  return CellTintTable[4];
}

MapExtent MapExtentOf(int32_t groundWidth, int32_t groundHeight, const GatData& gat) {
  if (groundWidth > 0 && groundHeight > 0) return {groundWidth * 5.0f, groundHeight * 5.0f};
  return {gat.width * GatCellSize / 2, gat.height * GatCellSize / 2};
}

bool CellTints::Build(const GatData& gat, DrawingBudget* budget) {
  built = false;
  corners.clear();
  colours.clear();
  // Each cell the grid holds, and no more: a short file holds fewer than width x height.
  const size_t count = gat.width > 0 ? gat.cells.size() : 0;
  const uint64_t bytes = SizeProduct(count, 4 * (3 * sizeof(float) + 4));
  if (budget && !budget->Take(bytes)) return false;
  corners.reserve(count * 12);
  colours.reserve(count * 16);
  for (size_t i = 0; i < count; ++i) {
    const GatCell& cell = gat.cells[i];
    bool finite = true;
    for (float h : cell.heights) finite = finite && std::isfinite(h);
    if (!finite) continue;
    const float x0 = static_cast<float>(i % static_cast<size_t>(gat.width)) * GatCellSize;
    const float y0 = static_cast<float>(i / static_cast<size_t>(gat.width)) * GatCellSize;
    const float x1 = x0 + GatCellSize, y1 = y0 + GatCellSize;
    // South-west, south-east, north-east, north-west: round the quad.
    const float quad[12] = {x0, y0, cell.heights[0] - Lift, x1, y0, cell.heights[1] - Lift,
                            x1, y1, cell.heights[3] - Lift, x0, y1, cell.heights[2] - Lift};
    corners.insert(corners.end(), quad, quad + 12);
    const CellTint& tint = TintOf(KindOfCell(cell));
    for (int k = 0; k < 4; ++k) colours.insert(colours.end(), tint.rgba, tint.rgba + 4);
  }
  if (budget) budget->Give(bytes - SizeProduct(Quads(), 4 * (3 * sizeof(float) + 4)));
  built = true;
  return true;
}

void CellTints::Draw() const {
  if (!built || corners.empty()) return;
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
  glPolygonOffset(-1.0f, -4.0f);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, corners.data());
  glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
  // In calls of at most 65,536 quads' corners, as the rest of the drawing hands them over.
  const GLsizei total = static_cast<GLsizei>(Quads() * 4);
  constexpr GLsizei PerCall = 65536 * 4;
  for (GLsizei first = 0; first < total; first += PerCall)
    glDrawArrays(GL_QUADS, first, total - first < PerCall ? total - first : PerCall);
  glPopClientAttrib();
  glPopAttrib();
}
