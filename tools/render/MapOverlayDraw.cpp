/*
 * Sets the cell and object views in a copy of the frame context, then lets the viewer's
 * DrawSceneViews draw them.
 */
#include "tools/render/MapOverlayDraw.h"

#include "viewer/shell/SceneViews.h"

void DrawMapOverlays(const Scene& scene, const MapOverlays& overlays, const Camera& camera, const FrameContext& frame) {
  FrameContext views = frame;
  views.views.cells = overlays.walkable && !scene.gat.cells.empty();
  views.views.objects = overlays.objects ? ObjectsView::Objects : ObjectsView::Off;
  DrawSceneViews(scene, camera, views);
}
