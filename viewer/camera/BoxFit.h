// How far back an eye must stand to see a whole box within the viewer's 40-degree
// projection: what Home and morvic-render's framing of a model both ask.
#pragma once

#include "gamedata/math/Vec3.h"

struct BoxFit {
  double back[3] = {0, 0, 1};  // from the box's centre towards the eye, unit length
  double distance = 0;         // from the centre, for every corner inside the view's four sides
  double nearest = 0;          // how far the box reaches towards the eye from its centre
  double farthest = 0;         // and away from it
};

// The box's half extents seen from the front, turn radians to the side and rise
// radians above, in a view of the given aspect (width / height); no margin added.
BoxFit FitBoxInView(Vec3 halfExtent, double aspect, double turn, double rise);
