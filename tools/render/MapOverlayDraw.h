// The map maker's overlays drawn over a picture's frame, one call each: the
// altitude grid's walkable cells and the world's object markers, by the viewer's
// own overlay drawing, so a picture shows what the viewer shows.
#pragma once

#include <string>
#include <vector>

#include "gamedata/formats/GatData.h"
#include "tools/render/RenderOptions.h"
#include "viewer/camera/Camera.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/shell/Scene.h"

// Over the frame DrawSceneFrame has just drawn of scene through camera; grid is
// null when it was not read. The options of overlays this build can't draw are
// added to notDrawn.
void DrawMapOverlays(const Scene& scene, const GatData* grid, const MapOverlays& overlays, const Camera& camera,
                     const FrameContext& frame, std::vector<std::string>& notDrawn);
