// Scene setup (mode, reading, GL state) and the drawing of one frame.
#pragma once

#include <string>

#include "gamedata/formats/FileKind.h"

// The scene shows one file, and the kind of that file is the scene's mode.
using SceneMode = FileKind;

// "gnd"/"GND" ground, "rsw"/"RSW" world, anything else (mixed case, short names) model.
inline SceneMode SceneModeFromName(const char* name) { return FileKindFromName(name); }

// Runs as the last step of every window opening: reads the scene and sets GL
// state. False when the file to show can't be shown (problem then says why) or
// when the user left the load (viewer.loadPoll.left; problem is then empty).
// True with a problem when the scene is shown without a part of it the user is
// told of in a box (a world's ground); the notice of missing files goes to viewer.notice.
bool SetUpScene(std::string& problem);
// Clear, camera, reference cross, placement, fog density, mirror, scene, then
// what lies over it (the notice, the key list), a picture saved if F12 asked, swap.
bool DrawFrame();
// The notice while its time lasts and the key list when H shows it, over the picture.
void DrawOverlay();

// The GL state every frame relies on (depth, texturing, fog), as the setup leaves it.
void SetSceneGlState();

// What a frame may leave out or add beyond the viewer's own; the defaults are the viewer's.
struct FrameChoices {
  bool referenceCross = true;
  bool drawAllInstances = false;  // every placed model, whatever the build's culling rule
};
// DrawFrame's steps before the swap, with the second-generation models at
// animationSeconds: a picture drawn off screen is the viewer's own frame.
void DrawSceneFrame(double animationSeconds, const FrameChoices& choices = FrameChoices());
