// Drawing the water: per zone one picture for the moment, then one quad per cell
// in view at the zone's level, its corners moved by the waves, blended over the
// ground and the models.
#include <GL/gl.h>

#include <cmath>

#include "viewer/camera/Frustum.h"
#include "viewer/map/GroundFrame.h"
#include "viewer/map/WaterSurface.h"

namespace {

// How many cells one picture spans along each side. The game's 128-pixel pictures
// cover one cell; its 256-pixel lava is said to cover more, but which types are
// lava is not known, so every type covers one.
constexpr int32_t CellsPerPicture = 1;

// The cube that stands for a cell's water in culling: the cell's half width,
// generously, and as far up and down as its waves go.
float CubeHalfEdge(const WaterSettings& zone) { return GroundCellSize + std::fabs(zone.waveHeight); }

void AddCorner(std::vector<float>& corners, int32_t column, int32_t row, float z) {
  corners.insert(corners.end(), {static_cast<float>(column) / CellsPerPicture, static_cast<float>(row) / CellsPerPicture,
                                 static_cast<float>(column) * GroundCellSize, static_cast<float>(row) * GroundCellSize, z});
}

}  // namespace

WaterDrawStats WaterSurface::Draw(const FrameContext& context) const {
  WaterDrawStats stats;
  if (zones.empty()) return stats;
  const double seconds = context.seconds;
  BeginGroundFrame(width, height);
  Frustum frustum;
  frustum.Extract();

  // Everything set here goes back with the pop: texture binding and environment,
  // colour, blending, depth writes, and what is enabled.
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

  std::vector<float> waves;    // one zone's offsets by diagonal
  std::vector<float> corners;  // u, v, x, y, z of the quads in view
  for (const Zone& zone : zones) {
    const WaterSettings& settings = zone.settings;
    size_t frame = static_cast<size_t>(WaterTextureFrame(seconds, settings.textureCycle));
    const Pictures* set = zone.pictures >= 0 ? &pictures[static_cast<size_t>(zone.pictures)] : nullptr;
    if (set && set->made[frame]) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, set->textures[frame]);
      glColor4f(1.0f, 1.0f, 1.0f, WaterAlpha);
    } else {
      glDisable(GL_TEXTURE_2D);
      glColor4f(PlainWaterColour[0], PlainWaterColour[1], PlainWaterColour[2], WaterAlpha);
    }
    float phase = WavePhase(seconds, settings.waveSpeed);
    waves.resize(static_cast<size_t>(zone.diagonalCount));
    for (int32_t d = 0; d < zone.diagonalCount; ++d)
      waves[static_cast<size_t>(d)] = settings.level + WaveOffset(settings, phase, zone.firstDiagonal + d, 0);
    float halfEdge = CubeHalfEdge(settings);
    corners.clear();
    for (const Block& block : zone.blocks) {
      // A block settles its cells at once unless its box is not finite (a hostile level).
      const float* m = block.center;
      const float* h = block.half;
      bool testEach = true;
      if (std::isfinite(m[2]) && std::isfinite(h[2])) {
        if (!frustum.BoxVisible(m[0], m[1], m[2], h[0], h[1], h[2])) {
          stats.cellsTested += static_cast<int>(block.count);
          continue;
        }
        testEach = !frustum.BoxInside(m[0], m[1], m[2], h[0], h[1], h[2]);
      }
      for (uint32_t i = block.first; i < block.first + block.count; ++i) {
        const Cell& cell = zone.cells[i];
        ++stats.cellsTested;
        float x = (static_cast<float>(cell.column) + 0.5f) * GroundCellSize;
        float y = (static_cast<float>(cell.row) + 0.5f) * GroundCellSize;
        if (testEach && !frustum.CubeVisible(x, y, settings.level, halfEdge)) continue;
        ++stats.cellsDrawn;
        const float* z = &waves[static_cast<size_t>(cell.column + cell.row - zone.firstDiagonal)];
        AddCorner(corners, cell.column, cell.row, z[0]);
        AddCorner(corners, cell.column + 1, cell.row, z[1]);
        AddCorner(corners, cell.column + 1, cell.row + 1, z[2]);
        AddCorner(corners, cell.column, cell.row + 1, z[1]);
      }
    }
    if (corners.empty()) continue;
    glInterleavedArrays(GL_T2F_V3F, 0, corners.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners.size() / 5));
  }

  glPopClientAttrib();
  glPopAttrib();
  glPopMatrix();
  return stats;
}
