// Home: the camera placed so that the whole model (model mode) or the whole
// ground (ground and world modes) is in view, seen from the front and above,
// within the window's own projection (40 degrees, near 10, far 10000).
#pragma once

#include "gamedata/math/Vec3.h"

struct HomePlace {
  Vec3 eye;
  Vec3 at;     // the box's centre, looked at
  float pitch;  // radians below the horizon, as the mouse's sum would hold it
};

// A box in the camera's frame (after the scene's placement and mirror) seen
// from the front, turn radians to the side and rise radians above, far enough
// that every corner lies inside a view of the given aspect (width / height).
HomePlace FrameBox(Vec3 center, Vec3 halfExtent, double aspect, double turn, double rise);

// Places the viewer's camera at the home of its scene; nothing when the scene has nothing to frame.
void PlaceCameraHome();
