// A scene's frame: what the viewer draws of it before the overlay and the swap,
// and what morvic-render, the tests and the benchmarks draw of theirs.
#pragma once

#include "viewer/camera/Camera.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/shell/Scene.h"

// The GL state every frame relies on, as the scene setup leaves it: the clear
// colour, smooth shading, depth test, texturing and fog.
void SetSceneGlState();

// Clear, the camera's look, the reference cross, the mode's placement, the fog
// density, the mirror of z, then the scene's drawing in its mode.
void DrawSceneFrame(Scene& scene, const Camera& camera, const FrameContext& frame);
