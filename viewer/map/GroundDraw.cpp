// Drawing a ground: every cell in view as up to three textured quads, in immediate mode.
#include "viewer/map/Ground.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "gamedata/math/CheckedSize.h"
#include "viewer/camera/Frustum.h"
#include "viewer/map/GroundFrame.h"

namespace {

// Half the edge of the cube that stands for a cell in culling: generous, so cells
// at the edge of the view (and tall walls) are still drawn.
constexpr float CellCubeHalfEdge = 20.0f;

// A quad corner: which texture corner (k) goes with which ground-local point.
struct QuadCorner {
  int k;
  float x, y, z;
};

enum class QuadKind { Front, Right, Top };

struct QuadCornersFor {
  QuadKind kind;
  QuadCorner corners[4];
};

void SubmitQuad(uint32_t texture, const GroundSurface& surface, const QuadCorner (&corners)[4]) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  for (const QuadCorner& corner : corners) {
    glTexCoord2f(surface.u[corner.k], surface.v[corner.k]);
    glVertex3f(corner.x, corner.y, corner.z);
  }
  glEnd();
}


}  // namespace

GroundDrawStats Ground::DrawCounted(const FrameContext& frame) const {
  if (frame.look.lightmaps) return DrawLit();
  return straightDrawing ? DrawStraight() : DrawGrouped(frame.pacer);
}

// Calls visit(r, c, cell) for every cell whose cube meets the view volume, in cell order.
template <typename Visit>
static void VisitCellsInView(const Ground& ground, GroundDrawStats& stats, Visit visit) {
  // Extracted after the ground's own transforms, so the planes are in ground-local coordinates.
  Frustum frustum;
  frustum.Extract();
  for (int32_t r = 0; r < ground.height; ++r) {
    for (int32_t c = 0; c < ground.width; ++c) {
      const GroundCell& cell = ground.cells[static_cast<size_t>(r) * ground.width + c];
      ++stats.cellsTested;
      if (!frustum.CubeVisible(c * GroundCellSize, r * GroundCellSize, cell.heights[0], CellCubeHalfEdge)) continue;
      ++stats.cellsVisible;
      visit(r, c, cell);
    }
  }
}

// The three quads of a cell, in drawing order (front, right, top); emit(surfaceIndex, corners).
template <typename Emit>
static void CellQuadsOf(const Ground& ground, int32_t r, int32_t c, const GroundCell& cell, Emit emit) {
  const float* h = cell.heights;
  const float x0 = c * GroundCellSize, x1 = (c + 1) * GroundCellSize;
  const float y0 = r * GroundCellSize, y1 = (r + 1) * GroundCellSize;
  // A wall runs from this cell's edge to the facing corners of the neighbour
  // across it. The last row has no neighbour below and the last column none
  // to the right: there the wall has no far edge, and drawing it against this
  // cell's own corners would give a quad of no height, so it is skipped.
  if (r + 1 < ground.height) {
    const float* next = ground.cells[static_cast<size_t>(r + 1) * ground.width + c].heights;
    emit(cell.frontSurface, QuadCornersFor{QuadKind::Front, {{0, x0, y1, h[2]}, {1, x1, y1, h[3]}, {3, x1, y1, next[1]}, {2, x0, y1, next[0]}}});
  }
  if (c + 1 < ground.width) {
    const float* next = ground.cells[static_cast<size_t>(r) * ground.width + c + 1].heights;
    emit(cell.rightSurface, QuadCornersFor{QuadKind::Right, {{0, x1, y1, h[3]}, {1, x1, y0, h[1]}, {3, x1, y0, next[0]}, {2, x1, y1, next[2]}}});
  }
  emit(cell.topSurface, QuadCornersFor{QuadKind::Top, {{0, x0, y0, h[0]}, {1, x1, y0, h[1]}, {3, x1, y1, h[3]}, {2, x0, y1, h[2]}}});
}

GroundDrawStats Ground::DrawStraight() const {
  GroundDrawStats stats;
  BeginGroundFrame(width, height);
  // A surface is drawn when its index names a surface and that surface's texture
  // index names a texture; anything else in a hostile file is passed over.
  VisitCellsInView(*this, stats, [&](int32_t r, int32_t c, const GroundCell& cell) {
    CellQuadsOf(*this, r, c, cell, [&](int32_t index, const QuadCornersFor& quad) {
      const GroundSurface* surface = SurfaceAt(index);
      uint32_t texture = 0;
      if (!surface || !TextureOf(*surface, texture)) return;
      SubmitQuad(texture, *surface, quad.corners);
      ++stats.surfacesDrawn;
    });
  });
  glPopMatrix();
  return stats;
}

// What the quads take per quad: four corners of five floats, the texture index,
// the surface, and the four corner numbers a frame sorts into its texture's list.
constexpr uint64_t BytesPerQuad = 20 * sizeof(float) + sizeof(uint16_t) + sizeof(int32_t) + 4 * sizeof(uint32_t);

// Only the data of the load: texture ids are looked up at drawing time, so the
// quads serve any context and are made again only after the next load.
bool Ground::BuildQuads(const KeepGoing& keepGoing) {
  uint64_t quads = 0;
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c)
      CellQuadsOf(*this, r, c, cells[static_cast<size_t>(r) * width + c],
                  [&](int32_t index, const QuadCornersFor&) { quads += SurfaceAt(index) != nullptr; });
  const uint64_t blockCount =
      SizeProduct((static_cast<uint64_t>(width) + BlockCells - 1) / BlockCells, (static_cast<uint64_t>(height) + BlockCells - 1) / BlockCells);
  const uint64_t bytes = SizeSum(SizeProduct(quads, BytesPerQuad), SizeProduct(cells.size(), sizeof(CellQuads)),
                                 SizeProduct(blockCount, sizeof(CellBlock) + sizeof(BlockView)),
                                 SizeProduct(textureIds.size(), sizeof(std::vector<uint32_t>)));
  if (!Budget().Take(bytes)) {
    quadsRefused = true;
    return false;
  }
  quadCorners.clear();
  quadTextures.clear();
  quadSurfaces.clear();
  quadCorners.reserve(static_cast<size_t>(quads) * 20);
  quadTextures.reserve(static_cast<size_t>(quads));
  quadSurfaces.reserve(static_cast<size_t>(quads));
  cellQuads.assign(cells.size(), CellQuads{});
  for (int32_t r = 0; r < height; ++r) {
    if (!GoOn(keepGoing)) {
      Budget().Give(bytes);
      return false;
    }
    for (int32_t c = 0; c < width; ++c) {
      size_t cellIndex = static_cast<size_t>(r) * width + c;
      CellQuads& numbers = cellQuads[cellIndex];
      CellQuadsOf(*this, r, c, cells[cellIndex], [&](int32_t index, const QuadCornersFor& quad) {
        const GroundSurface* surface = SurfaceAt(index);
        if (!surface) return;
        int32_t number = static_cast<int32_t>(quadTextures.size());
        (quad.kind == QuadKind::Front ? numbers.front : quad.kind == QuadKind::Right ? numbers.right : numbers.top) =
            number;
        quadTextures.push_back(surface->textureIndex);
        quadSurfaces.push_back(index);
        for (const QuadCorner& corner : quad.corners)
          quadCorners.insert(quadCorners.end(),
                             {surface->u[corner.k], surface->v[corner.k], corner.x, corner.y, corner.z});
      });
    }
  }
  BuildBlocks();
  quadsBuilt = true;
  return true;
}

// Each block's box holds the cubes of all its cells, widened by one unit on every side
// so that float rounding in the plane tests can't make a block decide otherwise than
// its cells would: a box wider by one moves each plane's farthest corner by at least one.
void Ground::BuildBlocks() {
  blocksAcross = (width + BlockCells - 1) / BlockCells;
  int32_t blocksDown = (height + BlockCells - 1) / BlockCells;
  blocks.assign(static_cast<size_t>(blocksAcross) * static_cast<size_t>(blocksDown), CellBlock{});
  for (int32_t br = 0; br < blocksDown; ++br) {
    for (int32_t bc = 0; bc < blocksAcross; ++bc) {
      int32_t r0 = br * BlockCells, r1 = std::min(height, r0 + BlockCells) - 1;
      int32_t c0 = bc * BlockCells, c1 = std::min(width, c0 + BlockCells) - 1;
      float low = INFINITY, high = -INFINITY;
      bool finite = true;
      for (int32_t r = r0; r <= r1; ++r) {
        for (int32_t c = c0; c <= c1; ++c) {
          float h = cells[static_cast<size_t>(r) * width + c].heights[0];
          finite = finite && std::isfinite(h);
          low = std::min(low, h);
          high = std::max(high, h);
        }
      }
      constexpr float Widen = CellCubeHalfEdge + 1.0f;
      float x0 = c0 * GroundCellSize - Widen, x1 = c1 * GroundCellSize + Widen;
      float y0 = r0 * GroundCellSize - Widen, y1 = r1 * GroundCellSize + Widen;
      float z0 = low - Widen, z1 = high + Widen;
      CellBlock& block = blocks[static_cast<size_t>(br) * blocksAcross + bc];
      block.cells = (r1 - r0 + 1) * (c1 - c0 + 1);
      for (int32_t r = r0; r <= r1; ++r) {
        for (int32_t c = c0; c <= c1; ++c) {
          const CellQuads& numbers = cellQuads[static_cast<size_t>(r) * width + c];
          for (int32_t number : {numbers.front, numbers.right, numbers.top}) {
            if (number < 0 || quadTextures[static_cast<size_t>(number)] >= textureIds.size()) continue;
            ++block.quads;
            block.lastQuad = std::max(block.lastQuad, number);
          }
        }
      }
      block.center[0] = (x0 + x1) / 2, block.center[1] = (y0 + y1) / 2, block.center[2] = (z0 + z1) / 2;
      block.half[0] = (x1 - x0) / 2, block.half[1] = (y1 - y0) / 2, block.half[2] = (z1 - z0) / 2;
      block.finite = finite && std::isfinite(block.center[2]) && std::isfinite(block.half[2]);
    }
  }
}

std::vector<Ground::BlockView> Ground::ClassifyBlocks(const Frustum& frustum) const {
  std::vector<BlockView> blockViews(blocks.size());
  for (size_t b = 0; b < blocks.size(); ++b) {
    const CellBlock& block = blocks[b];
    BlockView view = BlockView::Mixed;
    if (block.finite) {
      const float* m = block.center;
      const float* h = block.half;
      if (!frustum.BoxVisible(m[0], m[1], m[2], h[0], h[1], h[2])) view = BlockView::Outside;
      else if (frustum.BoxInside(m[0], m[1], m[2], h[0], h[1], h[2])) view = BlockView::Inside;
    }
    blockViews[b] = view;
  }
  return blockViews;
}

int32_t Ground::BucketQuadsInView(GroundDrawStats& stats, QuadBuckets& quadBuckets) const {
  // The cells in view sort their quads into one list per texture, kept in cell order.
  quadBuckets.assign(textureIds.size(), {});
  int32_t lastQuad = -1;
  auto take = [&](int32_t number) {
    if (number < 0) return;
    uint16_t textureIndex = quadTextures[static_cast<size_t>(number)];
    if (textureIndex >= quadBuckets.size()) return;
    uint32_t first = static_cast<uint32_t>(number) * 4;
    quadBuckets[textureIndex].insert(quadBuckets[textureIndex].end(),
                                     {first, first + 1, first + 2, first + 3});
    lastQuad = number;
    ++stats.surfacesDrawn;
  };
  // The same cells as the one-by-one drawing, in the same order, most of them
  // settled by their block.
  Frustum frustum;
  frustum.Extract();
  const std::vector<BlockView> blockViews = ClassifyBlocks(frustum);
  for (int32_t r = 0; r < height; ++r) {
    const BlockView* rowViews = &blockViews[static_cast<size_t>(r / BlockCells) * blocksAcross];
    for (int32_t c = 0; c < width; ++c) {
      ++stats.cellsTested;
      BlockView view = rowViews[c / BlockCells];
      if (view == BlockView::Outside) continue;
      const size_t cellIndex = static_cast<size_t>(r) * width + c;
      if (view == BlockView::Mixed &&
          !frustum.CubeVisible(c * GroundCellSize, r * GroundCellSize, cells[cellIndex].heights[0], CellCubeHalfEdge))
        continue;
      ++stats.cellsVisible;
      const CellQuads& numbers = cellQuads[cellIndex];
      take(numbers.front);
      take(numbers.right);
      take(numbers.top);
    }
  }
  return lastQuad;
}

void Ground::PrepareDrawing(const KeepGoing& keepGoing) {
  if (!quadsBuilt && !quadsRefused && !BuildQuads(keepGoing)) return;
  if (!quadsBuilt || !GoOn(keepGoing)) return;
  if (!quadBufferTried) {
    quadBufferTried = true;
    // A buffer left half made is tried again on the next draw.
    if (!BuildQuadBuffer(true, keepGoing) && !GoOn(keepGoing)) quadBufferTried = false;
  }
}

void Ground::PrepareDrawingWithoutGl() {
  if (!quadsBuilt && !quadsRefused) BuildQuads();
  if (quadsBuilt) BuildQuadBuffer(false);
}

GroundDrawStats Ground::DrawGrouped(SubmissionPacer* pacer) const {
  // Quads the budget had no room for: the cells one by one, which keeps nothing.
  if (!quadsBuilt) return DrawStraight();
  return quadBuffer != 0 ? DrawGroupedFromBuffer(pacer) : DrawGroupedImmediate();
}

// Each quad's two triangles, from its corners in the order immediate mode takes
// them: split as llvmpipe splits a quad, so each pixel is interpolated as there.
constexpr int QuadTriangleCorners[6] = {0, 1, 3, 1, 2, 3};
constexpr int FloatsPerCorner = 5;  // u, v, x, y, z

bool Ground::BuildQuadBuffer(bool upload, const KeepGoing& keepGoing) {
  if (upload) {
    gl = GlFunctions::OfCurrentContext();
    if (!gl.HasBufferObjects()) return false;
  }
  const size_t textures = textureIds.size(), blockCount = blocks.size();
  // Six vertices a quad, numbered by 32-bit GL numbers; the vertices held until
  // GL has its copy, that copy, each quad's first vertex, the ranges per texture
  // and block, and a frame's vertex numbers of the blocks on the edge of the view.
  const uint64_t quads = quadTextures.size();
  const uint64_t vertexBytes = SizeProduct(quads, 6 * FloatsPerCorner * sizeof(float));
  const uint64_t bytes = SizeSum(SizeProduct(vertexBytes, 2), SizeProduct(quads, sizeof(uint32_t) + 6 * sizeof(uint32_t)),
                                 SizeProduct(textures, blockCount, sizeof(VertexRange)),
                                 SizeProduct(textures, sizeof(std::vector<uint32_t>)),
                                 SizeProduct(blockCount, sizeof(GLint) + sizeof(GLsizei)));
  if (!FitsInt32(SizeProduct(quads, 6)) || !Budget().Take(bytes)) return false;
  blockRanges.assign(textures * blockCount, VertexRange{});
  quadFirstVertex.assign(quadTextures.size(), 0);
  // Every block's quads in cell order, each the range of its texture.
  auto forEachQuad = [&](auto visit) {
    for (size_t b = 0; b < blockCount; ++b) {
      if (!GoOn(keepGoing)) return false;
      const int32_t r0 = static_cast<int32_t>(b / static_cast<size_t>(blocksAcross)) * BlockCells;
      const int32_t c0 = static_cast<int32_t>(b % static_cast<size_t>(blocksAcross)) * BlockCells;
      for (int32_t r = r0; r < std::min(height, r0 + BlockCells); ++r)
        for (int32_t c = c0; c < std::min(width, c0 + BlockCells); ++c) {
          const CellQuads& numbers = cellQuads[static_cast<size_t>(r) * width + c];
          for (int32_t number : {numbers.front, numbers.right, numbers.top}) {
            if (number < 0) continue;
            const uint16_t texture = quadTextures[static_cast<size_t>(number)];
            if (texture < textures) visit(static_cast<size_t>(number), texture * blockCount + b);
          }
        }
    }
    return true;
  };
  if (!forEachQuad([&](size_t, size_t range) { blockRanges[range].count += 6; })) {
    Budget().Give(bytes);
    blockRanges.clear();
    quadFirstVertex.clear();
    return false;
  }
  int32_t next = 0;
  for (VertexRange& range : blockRanges) {
    range.first = next;
    next += range.count;
    range.count = 0;
  }
  std::vector<float> vertices(static_cast<size_t>(next) * FloatsPerCorner);
  const bool filled = forEachQuad([&](size_t quad, size_t rangeIndex) {
    VertexRange& range = blockRanges[rangeIndex];
    const uint32_t first = static_cast<uint32_t>(range.first + range.count);
    quadFirstVertex[quad] = first;
    for (int k = 0; k < 6; ++k) {
      const float* corner = &quadCorners[(quad * 4 + static_cast<size_t>(QuadTriangleCorners[k])) * FloatsPerCorner];
      std::copy(corner, corner + FloatsPerCorner, &vertices[(first + static_cast<uint32_t>(k)) * FloatsPerCorner]);
    }
    range.count += 6;
  });
  if (!filled || !upload) {
    Budget().Give(bytes);
    blockRanges.clear();
    quadFirstVertex.clear();
    return false;
  }
  quadBuffer = gl.MakeStaticBuffer(vertices.data(), vertices.size());
  // GL has its copy; ours goes.
  Budget().Give(vertexBytes);
  if (quadBuffer == 0) {
    Budget().Give(bytes - vertexBytes);
    return false;
  }
  quadBufferBytes = vertices.size() * sizeof(float);
  return true;
}

// Blocks wholly in view go as ranges of the buffer, the cells in view of the
// blocks on the edge as the vertices of their quads; per texture one bind, one
// call for the ranges and one for the edges. The cells, quads and counts are the
// one-by-one drawing's; only the order among textures' quads differs.
GroundDrawStats Ground::DrawGroupedFromBuffer(SubmissionPacer* pacer) const {
  GroundDrawStats stats;
  BeginGroundFrame(width, height);
  Frustum frustum;
  frustum.Extract();
  const std::vector<BlockView> blockViews = ClassifyBlocks(frustum);
  // Per texture, the vertices of the cells in view of the blocks on the edge of the view.
  std::vector<std::vector<uint32_t>> edgeVertices(textureIds.size());
  int32_t lastQuad = -1;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const CellBlock& block = blocks[b];
    stats.cellsTested += block.cells;
    if (blockViews[b] == BlockView::Outside) continue;
    if (blockViews[b] == BlockView::Inside) {
      stats.cellsVisible += block.cells;
      stats.surfacesDrawn += block.quads;
      lastQuad = std::max(lastQuad, block.lastQuad);
      continue;
    }
    const int32_t r0 = static_cast<int32_t>(b / static_cast<size_t>(blocksAcross)) * BlockCells;
    const int32_t c0 = static_cast<int32_t>(b % static_cast<size_t>(blocksAcross)) * BlockCells;
    for (int32_t r = r0; r < std::min(height, r0 + BlockCells); ++r)
      for (int32_t c = c0; c < std::min(width, c0 + BlockCells); ++c) {
        const size_t cellIndex = static_cast<size_t>(r) * width + c;
        if (!frustum.CubeVisible(c * GroundCellSize, r * GroundCellSize, cells[cellIndex].heights[0],
                                 CellCubeHalfEdge))
          continue;
        ++stats.cellsVisible;
        const CellQuads& numbers = cellQuads[cellIndex];
        for (int32_t number : {numbers.front, numbers.right, numbers.top}) {
          if (number < 0) continue;
          const uint16_t texture = quadTextures[static_cast<size_t>(number)];
          if (texture >= edgeVertices.size()) continue;
          const uint32_t first = quadFirstVertex[static_cast<size_t>(number)];
          edgeVertices[texture].insert(edgeVertices[texture].end(),
                                       {first, first + 1, first + 2, first + 3, first + 4, first + 5});
          ++stats.surfacesDrawn;
          lastQuad = std::max(lastQuad, number);
        }
      }
  }

  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  gl.bindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glInterleavedArrays(GL_T2F_V3F, 0, nullptr);
  const size_t blockCount = blocks.size();
  std::vector<GLint> rangeFirsts;
  std::vector<GLsizei> rangeCounts;
  for (size_t t = 0; t < textureIds.size(); ++t) {
    rangeFirsts.clear();
    rangeCounts.clear();
    for (size_t b = 0; b < blockCount; ++b) {
      const VertexRange& range = blockRanges[t * blockCount + b];
      if (range.count == 0 || blockViews[b] != BlockView::Inside) continue;
      // Neighbouring blocks' ranges of one texture follow each other in the buffer: one range.
      if (!rangeFirsts.empty() && rangeFirsts.back() + rangeCounts.back() == range.first) rangeCounts.back() += range.count;
      else rangeFirsts.push_back(range.first), rangeCounts.push_back(range.count);
    }
    if (rangeFirsts.empty() && edgeVertices[t].empty()) continue;
    glBindTexture(GL_TEXTURE_2D, textureIds[t]);
    gl.DrawTriangleRanges(rangeFirsts.data(), rangeCounts.data(), static_cast<GLsizei>(rangeFirsts.size()));
    size_t vertices = edgeVertices[t].size();
    for (GLsizei count : rangeCounts) vertices += static_cast<size_t>(count);
    if (!edgeVertices[t].empty())
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(edgeVertices[t].size()), GL_UNSIGNED_INT,
                     edgeVertices[t].data());
    if (pacer) pacer->Submitted(vertices / 3);
  }
  gl.bindBuffer(GL_ARRAY_BUFFER, 0);
  glPopClientAttrib();
  LeaveLastQuadState(lastQuad);
  glPopMatrix();
  return stats;
}

GroundDrawStats Ground::DrawGroupedImmediate() const {
  GroundDrawStats stats;
  BeginGroundFrame(width, height);
  QuadBuckets quadBuckets;
  int32_t lastQuad = BucketQuadsInView(stats, quadBuckets);

  // One glBegin/glEnd per texture, with the very calls of the one-by-one drawing:
  // llvmpipe then splits and interpolates each quad as it does there.
  for (size_t t = 0; t < quadBuckets.size(); ++t) {
    if (quadBuckets[t].empty()) continue;
    glBindTexture(GL_TEXTURE_2D, textureIds[t]);
    glBegin(GL_QUADS);
    for (uint32_t corner : quadBuckets[t]) {
      const float* at = &quadCorners[static_cast<size_t>(corner) * 5];
      glTexCoord2f(at[0], at[1]);
      glVertex3f(at[2], at[3], at[4]);
    }
    glEnd();
  }
  LeaveLastQuadState(lastQuad);
  glPopMatrix();
  return stats;
}

void Ground::LeaveLastQuadState(int32_t lastQuad) const {
  if (lastQuad < 0) return;
  // What the one-by-one drawing leaves: the last quad's texture and its last corner's coordinate.
  glBindTexture(GL_TEXTURE_2D, textureIds[quadTextures[static_cast<size_t>(lastQuad)]]);
  const float* lastCorner = &quadCorners[(static_cast<size_t>(lastQuad) * 4 + 3) * 5];
  glTexCoord2f(lastCorner[0], lastCorner[1]);
}

// Per quad its tint and where its corners lie in the atlas, in the quads' own corner order.
bool Ground::BuildLit() {
  // A surface names its slice in 16 bits: slices past the first page are never shown.
  const size_t slices = std::min(lightmaps.size(), LightmapAtlas::SlicesPerPage);
  const uint64_t quads = quadTextures.size(), pages = LightmapAtlas::PageCount(slices);
  // Per quad its record, atlas coordinates and a frame's corner numbers in the
  // lists of the drawing in one pass or in passes; per page its pixels while they
  // are filled and the two textures GL keeps (at four bytes a coloured texel).
  const uint64_t pageTexels = pages == 0 ? 0 : SizeProduct(LightmapAtlas::PageWidth, LightmapAtlas::PageHeight(slices, 0));
  const uint64_t bytes =
      SizeSum(SizeProduct(quads, sizeof(LitQuad) + 8 * sizeof(float) + 12 * sizeof(uint32_t)),
              SizeProduct(slices, sizeof(SliceEffect)), SizeProduct(pageTexels, 4 + 5),
              SizeProduct(SizeSum(textureIds.size(), 1), SizeSum(pages, 1), sizeof(std::vector<uint32_t>)));
  if (!Budget().Take(bytes)) {
    litRefused = true;
    return false;
  }
  if (slices == lightmaps.size()) {
    lightmapAtlas.Build(lightmaps);
  } else {
    // Past 65,536 slices (a hostile file; 16 MB of them at most) the atlas is made from a copy of those shown.
    lightmapAtlas.Build(std::vector<std::array<uint8_t, 256>>(lightmaps.begin(), lightmaps.begin() + static_cast<std::ptrdiff_t>(slices)));
  }
  Budget().Give(SizeProduct(pageTexels, 4));  // the pixels, once GL has them
  std::vector<SliceEffect> effects;
  effects.reserve(slices);
  for (size_t k = 0; k < slices; ++k) effects.push_back(EffectOf(lightmaps[k]));
  litQuads.assign(quadTextures.size(), LitQuad{});
  litCoords.assign(quadTextures.size() * 8, 0.0f);
  // Every quad runs through its texture corners as 0, 1, 3, 2.
  constexpr int CornerOrder[4] = {0, 1, 3, 2};
  for (size_t q = 0; q < litQuads.size(); ++q) {
    const GroundSurface& surface = surfaces[static_cast<size_t>(quadSurfaces[q])];
    LitQuad& lit = litQuads[q];
    lit.rgb[0] = surface.color[2], lit.rgb[1] = surface.color[1], lit.rgb[2] = surface.color[0];
    if (surface.lightmapIndex >= slices) continue;
    LightmapAtlas::Place place = LightmapAtlas::PlaceOf(surface.lightmapIndex, slices);
    lit.page = static_cast<uint32_t>(place.page);
    lit.effect = effects[surface.lightmapIndex];
    for (int i = 0; i < 4; ++i)
      LightmapAtlas::CornerCoordinate(place, CornerOrder[i], litCoords[q * 8 + 2 * i], litCoords[q * 8 + 2 * i + 1]);
  }
  litBuilt = true;
  return true;
}

namespace {

// One pass over an atlas page: the quads' corners with their atlas coordinates.
void SubmitLightmapPass(uint32_t texture, const std::vector<uint32_t>& corners, const std::vector<float>& points,
                        const std::vector<float>& coords) {
  if (corners.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  for (uint32_t corner : corners) {
    const float* at = &points[static_cast<size_t>(corner) * 5];
    glTexCoord2f(coords[static_cast<size_t>(corner) * 2], coords[static_cast<size_t>(corner) * 2 + 1]);
    glVertex3f(at[2], at[3], at[4]);
  }
  glEnd();
}

}  // namespace

// Multitexturing (GL 1.3, or its extensions) with three units: the ground texture, the
// shadow page and the coloured-light page in one pass.
static bool HasThreeUnits(const GlFunctions& gl) {
  if (!gl.HasMultitexture()) return false;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  bool core = version && (version[0] > '1' || (version[0] == '1' && version[2] >= '3'));
  bool named = extensions && std::strstr(extensions, "GL_ARB_multitexture") &&
               std::strstr(extensions, "GL_ARB_texture_env_add");
  if (!core && !named) return false;
  GLint units = 0;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  return units >= 3;
}

void Ground::PrepareLightmaps() {
  if (!quadsBuilt && !quadsRefused) BuildQuads();
  if (quadsBuilt && !litBuilt && !litRefused && BuildLit()) {
    gl = GlFunctions::OfCurrentContext();
    threeUnits = HasThreeUnits(gl);
  }
}

GroundDrawStats Ground::DrawLit() const {
  // Without room for the lightmaps' share, the plain drawing.
  if (!litBuilt) return straightDrawing ? DrawStraight() : DrawGrouped();
  GroundDrawStats stats;
  BeginGroundFrame(width, height);
  QuadBuckets quadBuckets;
  BucketQuadsInView(stats, quadBuckets);
  glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_FOG_BIT |
               GL_TEXTURE_BIT);
  if (threeUnits && !lightmapsInPasses) DrawLitInOnePass(quadBuckets);
  else DrawLitInPasses(quadBuckets);
  glPopAttrib();
  glPopMatrix();
  return stats;
}

// Unit 0 the ground texture times the surface's colour, unit 1 times the shadow, unit 2
// plus the coloured light; fog then fades the sum as it fades the plain drawing. Quads
// whose slice changes nothing are drawn with units 1 and 2 off, as the plain drawing.
void Ground::DrawLitInOnePass(const QuadBuckets& quadBuckets) const {
  const size_t pages = lightmapAtlas.PageCount(), groups = pages + 1;
  // Per texture and page (or none): the corner numbers of its quads.
  std::vector<std::vector<uint32_t>> litBuckets(quadBuckets.size() * groups);
  for (size_t t = 0; t < quadBuckets.size(); ++t) {
    for (size_t i = 0; i < quadBuckets[t].size(); i += 4) {
      uint32_t first = quadBuckets[t][i];
      const LitQuad& lit = litQuads[first / 4];
      bool acts = lit.page != NoPage && (lit.effect.shadow || lit.effect.color);
      std::vector<uint32_t>& bucket = litBuckets[t * groups + (acts ? lit.page : pages)];
      bucket.insert(bucket.end(), {first, first + 1, first + 2, first + 3});
    }
  }
  const GLenum modes[3] = {GL_MODULATE, GL_MODULATE, GL_ADD};
  for (int unit = 2; unit >= 0; --unit) {
    gl.activeTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(modes[unit]));
  }
  bool unitsOn = false;
  for (size_t t = 0; t < quadBuckets.size(); ++t) {
    for (size_t g = 0; g < groups; ++g) {
      const std::vector<uint32_t>& bucket = litBuckets[t * groups + g];
      if (bucket.empty()) continue;
      bool lit = g < pages;
      if (lit || unitsOn) {
        for (int unit = 1; unit <= 2; ++unit) {
          gl.activeTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
          if (lit) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, unit == 1 ? lightmapAtlas.ShadowTexture(g) : lightmapAtlas.ColorTexture(g));
          } else {
            glDisable(GL_TEXTURE_2D);
          }
        }
        gl.activeTexture(GL_TEXTURE0);
        unitsOn = lit;
      }
      glBindTexture(GL_TEXTURE_2D, textureIds[t]);
      glBegin(GL_QUADS);
      for (uint32_t corner : bucket) {
        if (corner % 4 == 0) {
          const LitQuad& quad = litQuads[corner / 4];
          glColor3ub(quad.rgb[0], quad.rgb[1], quad.rgb[2]);
        }
        const float* at = &quadCorners[static_cast<size_t>(corner) * 5];
        if (lit) {
          const float* st = &litCoords[static_cast<size_t>(corner) * 2];
          gl.multiTexCoord2f(GL_TEXTURE1, st[0], st[1]);
          gl.multiTexCoord2f(GL_TEXTURE2, st[0], st[1]);
        }
        glTexCoord2f(at[0], at[1]);
        glVertex3f(at[2], at[3], at[4]);
      }
      glEnd();
    }
  }
  gl.activeTexture(GL_TEXTURE0);
}

// Without three units, three passes over the same quads: texture x tint, then the shadow multiplies what is
// drawn, then the coloured light adds to it. Fog fades each pass towards what leaves the
// picture alone (white for the multiplying pass, black for the adding one), so distant
// ground fades as the plain drawing does. Quads whose slice changes nothing skip the
// later passes, so a white slice leaves the very pixels of the plain drawing.
void Ground::DrawLitInPasses(const QuadBuckets& quadBuckets) const {
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Per page: the corner numbers of the quads its shadow darkens and its light brightens.
  std::vector<std::vector<uint32_t>> shadowBuckets(lightmapAtlas.PageCount()), colorBuckets(lightmapAtlas.PageCount());
  for (size_t t = 0; t < quadBuckets.size(); ++t) {
    if (quadBuckets[t].empty()) continue;
    glBindTexture(GL_TEXTURE_2D, textureIds[t]);
    glBegin(GL_QUADS);
    for (size_t i = 0; i < quadBuckets[t].size(); i += 4) {
      uint32_t first = quadBuckets[t][i];
      const LitQuad& lit = litQuads[first / 4];
      glColor3ub(lit.rgb[0], lit.rgb[1], lit.rgb[2]);
      for (uint32_t corner = first; corner < first + 4; ++corner) {
        const float* at = &quadCorners[static_cast<size_t>(corner) * 5];
        glTexCoord2f(at[0], at[1]);
        glVertex3f(at[2], at[3], at[4]);
      }
      if (lit.page == NoPage) continue;
      const std::initializer_list<uint32_t> quad = {first, first + 1, first + 2, first + 3};
      if (lit.effect.shadow) shadowBuckets[lit.page].insert(shadowBuckets[lit.page].end(), quad);
      if (lit.effect.color) colorBuckets[lit.page].insert(colorBuckets[lit.page].end(), quad);
    }
    glEnd();
  }

  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  const GLfloat white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 0};
  glFogfv(GL_FOG_COLOR, white);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  for (size_t page = 0; page < shadowBuckets.size(); ++page)
    SubmitLightmapPass(lightmapAtlas.ShadowTexture(page), shadowBuckets[page], quadCorners, litCoords);
  glFogfv(GL_FOG_COLOR, black);
  glBlendFunc(GL_ONE, GL_ONE);
  for (size_t page = 0; page < colorBuckets.size(); ++page)
    SubmitLightmapPass(lightmapAtlas.ColorTexture(page), colorBuckets[page], quadCorners, litCoords);
}
