// The ground record's lookups and reset; reading and drawing have files of their own.
#include "viewer/map/Ground.h"

bool Ground::TextureOf(const GroundSurface& surface, uint32_t& texture) const {
  if (surface.textureIndex >= textureIds.size()) return false;
  texture = textureIds[surface.textureIndex];
  return true;
}

// Moving empty vectors in gives the memory of an earlier load back.
void Ground::Clear() {
  static_cast<GndData&>(*this) = GndData();
  textureIds = std::vector<uint32_t>();
  quadsBuilt = false;
  quadsRefused = false;
  quadCorners = std::vector<float>();
  quadTextures = std::vector<uint16_t>();
  quadSurfaces = std::vector<int32_t>();
  cellQuads = std::vector<CellQuads>();
  // The buffer object stays with the context it was made in, as the textures do.
  quadBufferTried = false;
  quadBuffer = 0;
  quadBufferBytes = 0;
  blockRanges = std::vector<VertexRange>();
  quadFirstVertex = std::vector<uint32_t>();
  litBuilt = false;
  litRefused = false;
  lightmapAtlas.Forget();  // its textures stay with the context they were made in, as the ground's do
  litQuads = std::vector<LitQuad>();
  litCoords = std::vector<float>();
  waterSurface = WaterSurface();
}

DrawingBudget& Ground::Budget() {
  if (!drawingBudget) drawingBudget = std::make_shared<DrawingBudget>();
  return *drawingBudget;
}

WaterDrawStats Ground::DrawWater(const FrameContext& frame) const {
  if (!frame.look.water) return WaterDrawStats();
  return waterSurface.Draw(frame);
}
