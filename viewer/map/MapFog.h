// The fog a frame is drawn in: the viewer's own (exponential, white, the density
// the keypad sets) or, in the game's look, a map's entry of the game's fog table.
#pragma once

#include "gamedata/formats/FogTable.h"

// The table's near and far are fractions of a view distance the game's client
// chooses; they are read as fractions of 1,200 units (120 ground cubes), about
// what the game's camera looks across, so a map's fog closes in where the game's does.
constexpr float FogTableDistance = 1200.0f;

// Linear fog from near to far (times FogTableDistance) in the entry's colour.
// Its density is not applied: OpenGL 1.1's linear fog has no bound on how thick
// it gets, and the exponential fog has no near and far.
void SetMapFog(const FogEntry& entry);
// The viewer's own: GL_EXP2, white, at the density given.
void SetViewerFog(float density);
