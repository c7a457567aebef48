// The one place where the game's frame meets glTF's. The viewer draws in a frame
// whose z axis it mirrors before GL sees it (y up, x right, the mirrored z towards
// the viewer): the scene's root node makes the same mirror and scales the game's
// units to metres. One ground cube is 10 units and two altitude (GAT) cells, and
// one GAT cell is taken as one metre: 5 units = 1 m.
#pragma once

constexpr double MetresPerUnit = 0.2;
// The root node's scale: x and y as the viewer draws them, z mirrored.
constexpr double SceneAxes[3] = {MetresPerUnit, MetresPerUnit, -MetresPerUnit};
