// A small textured box in model mode, 101 units ahead of the starting camera:
// a scene the viewer loads at once, for tests that drive the real program.
#pragma once

#include "tests/support/TempDir.h"

// Writes the box model and its texture into game, and torlund.arg naming it into work.
void WriteBoxScene(const TempDir& game, const TempDir& work);
