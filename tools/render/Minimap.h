// The game's minimap framing: the whole map, north up and east right, scaled to
// fit a square and centred in it, the strips it leaves in the colour the game's
// interface keys out.
#pragma once

#include <cstdint>

#include "tools/render/Picture.h"

// The game's minimaps are mostly 512 pixels square.
constexpr int MinimapDefaultSide = 512;
// Magenta, the transparency key of the game's pictures.
constexpr uint8_t MinimapKey[3] = {0xFF, 0x00, 0xFF};

// Where the map lies in the square: its longer side fills it, its shorter one is
// centred (the strips either side differ by a pixel at most).
struct MinimapFrame {
  int side = 0;
  int x = 0, y = 0;  // the map's top left corner in the square
  int width = 0, height = 0;
};

// The frame of a map of cellsAcross x cellsAlong cells (both above zero) in a square of side pixels.
MinimapFrame MinimapFrameFor(int cellsAcross, int cellsAlong, int side);

// The square of the frame's side, magenta but for map, which must be the frame's size, at its place.
Picture FrameMinimap(const Picture& map, const MinimapFrame& frame);
