/*
 * Fits a map's cells into a square with their shape kept, then copies the drawn map into a square
 * of the key colour.
 */
#include "tools/render/Minimap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

MinimapFrame MinimapFrameFor(int cellsAcross, int cellsAlong, int side) {
  MinimapFrame frame;
  frame.side = side;
  const double longest = std::max(cellsAcross, cellsAlong);
  // 200 x 400 cells with side 512 give 256 x 512 at x = 128; the lower bound keeps a very narrow
  // map one pixel wide.
  frame.width = std::clamp(int(std::lround(side * (cellsAcross / longest))), 1, side);
  frame.height = std::clamp(int(std::lround(side * (cellsAlong / longest))), 1, side);
  frame.x = (side - frame.width) / 2;
  frame.y = (side - frame.height) / 2;
  return frame;
}

Picture FrameMinimap(const Picture& map, const MinimapFrame& frame) {
  Picture square(frame.side, frame.side, 0);
  for (int y = 0; y < frame.side; ++y)
    for (int x = 0; x < frame.side; ++x) std::memcpy(square.At(x, y), MinimapKey, 3);
  // The row copies below rely on equal sizes, so any other map gives the plain key-coloured
  // square.
  if (map.width != frame.width || map.height != frame.height) return square;
  for (int y = 0; y < map.height; ++y)
    std::memcpy(square.At(frame.x, frame.y + y), map.At(0, y), size_t(map.width) * 3);
  return square;
}
