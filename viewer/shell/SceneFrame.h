// A scene's frame: what the viewer draws of it before the overlay and the swap,
// and what morvic-render, the tests and the benchmarks draw of theirs.
#pragma once

#include "viewer/camera/Camera.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/shell/Scene.h"

// The GL state every frame relies on, as the scene setup leaves it: the clear
// colour, smooth shading, depth test, texturing and fog.
void SetSceneGlState();

// Makes what frames of this look add to the scene's drawing and is not made yet
// (the lightmaps, the sun's smooth normals), in the current context: before the
// first frame of a look, as the viewer does before each of its frames.
void PrepareSceneLook(Scene& scene, const GameLook& look);

// Clear, the camera's look, the reference cross, the mode's placement, the fog
// (the viewer's at the frame's density, or with the sun of the game's look the
// map's from the game's table), the mirror of z, then the scene's drawing in its mode, as the frame
// says: a world hands its frame to the driver in parts and groups its faces
// through the frame's pacer and batch; a ground or model alone is drawn at once.
void DrawSceneFrame(const Scene& scene, const Camera& camera, const FrameContext& frame);
