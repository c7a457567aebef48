#include "tools/render/MapOverlayDraw.h"

namespace {

// The walkable cells of grid over the scene's ground. The viewer's drawing of
// them (its F7 overlay) is not in this build yet: until it is, nothing is drawn.
bool DrawWalkableCells(const Scene&, const GatData&, const Camera&, const FrameContext&) { return false; }

// The world's lights, sounds and effects as markers, as the viewer's F8 overlay
// draws them; not in this build yet either.
bool DrawObjectMarkers(const World&, const Camera&, const FrameContext&) { return false; }

}  // namespace

void DrawMapOverlays(const Scene& scene, const GatData* grid, const MapOverlays& overlays, const Camera& camera,
                     const FrameContext& frame, std::vector<std::string>& notDrawn) {
  if (overlays.walkable && grid && !DrawWalkableCells(scene, *grid, camera, frame)) notDrawn.push_back("--gat");
  if (overlays.objects && scene.mode == SceneMode::World && !DrawObjectMarkers(scene.world, camera, frame))
    notDrawn.push_back("--objects");
}
