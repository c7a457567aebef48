// Scene setup (mode, reading, GL state) and the drawing of one frame.
#pragma once

#include <string>

#include "gamedata/formats/FileKind.h"

// The scene shows one file, and the kind of that file is the scene's mode.
using SceneMode = FileKind;

// "gnd"/"GND" ground, "rsw"/"RSW" world, anything else (mixed case, short names) model.
inline SceneMode SceneModeFromName(const char* name) { return FileKindFromName(name); }

// Runs as the last step of every window opening: reads the scene and sets GL
// state. False when the file to show can't be shown; problem then says why.
bool SetUpScene(std::string& problem);
// Clear, camera, reference cross, placement, fog density, mirror, scene, swap.
bool DrawFrame();
