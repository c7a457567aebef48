// The free camera: the mouse turns the view, the arrow keys or W, S, A, D move
// it, at a speed measured against the real time between updates.
#pragma once

#include <cstdint>

#include "gamedata/math/Vec3.h"

class Camera {
 public:
  Vec3 position{0, 0, 0};
  Vec3 view{0, 1, 0.5f};  // the point looked at
  Vec3 up{0, 0, 1};
  Vec3 strafe{0, 0, 0};   // unit vector to the right, renewed by every update

  // The sum of the vertical mouse steps, kept within -1..1 (negative looking up).
  // Placing the camera leaves it alone: the one camera lives as long as the process.
  float pitchAccumulator = 0;
  // Frame timer, in seconds; also left alone by Position.
  float frameInterval = 0;
  float previousTime = 0;
  bool timerStarted = false;

  // Sets position, view point and up vector.
  void Position(float positionX, float positionY, float positionZ, float viewX, float viewY, float viewZ, float upX,
                float upY, float upZ);
  // Once per frame: strafe vector, mouse look, movement keys, frame timer. Without
  // holdPointer the mouse is left alone (another window has the focus): no turn, no warp.
  void Update(bool holdPointer = true);
  void MouseLook();
  // Puts the cursor on its rest point without turning, so the next update starts
  // from there: where the pointer was before (a double-click in the launcher, say)
  // does not swing the first picture.
  void RecentreCursor();
  void ApplyMovementKeys();
  // Turns the view point about the unit axis (x, y, z) through the position.
  void TurnView(float angle, float x, float y, float z);
  // Position and view point move together by speed along the viewing direction.
  void Move(float speed);
  // Position and view point move by speed along the strafe vector, never in height.
  void Strafe(float speed);
  // Multiplies the look-at transform onto the current matrix.
  void Look() const;
  // Seconds since the previous call, into frameInterval; 0 the first time.
  void MeasureFrameInterval();
};
