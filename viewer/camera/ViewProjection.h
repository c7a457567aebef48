// The viewer's projection: 40 degrees high, near 10, far 10000, over the whole
// client area. What the window sets at every resize, and what a picture drawn
// off screen sets to be the viewer's.
#pragma once

constexpr double ViewFieldOfViewDegrees = 40.0;
constexpr double ViewNearPlane = 10.0, ViewFarPlane = 10000.0;

// Viewport and projection for a client of width x height (a height of 0 counts as 1);
// leaves the modelview matrix current and the identity.
void SetViewProjection(int width, int height);
