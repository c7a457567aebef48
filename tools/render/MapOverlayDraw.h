// The map maker's overlays drawn over a picture's frame, by the viewer's own
// drawing of its views (F7's walkable cells, F8's objects), so a picture shows
// what the viewer shows.
#pragma once

#include "tools/render/RenderOptions.h"
#include "viewer/camera/Camera.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/shell/Scene.h"

// Over the frame DrawSceneFrame has just drawn of scene through camera: the
// scene's altitude grid (read with it) and its world's lights, sounds and effects,
// as overlays asks.
void DrawMapOverlays(const Scene& scene, const MapOverlays& overlays, const Camera& camera, const FrameContext& frame);
