#include "viewer/camera/Camera.h"

#include <GL/glu.h>

#include <cmath>

#include "viewer/platform/Platform.h"

namespace {

// The cursor is pulled back to this point of the screen after every mouse step.
// In full screen at 800 x 600 it is the centre; in a window it is only near it.
constexpr int CursorRestX = 400;
constexpr int CursorRestY = 300;
constexpr float RadiansPerPixel = 0.002f;
constexpr float PitchLimit = 1.0f;
constexpr float UnitsPerSecond = 50.0f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Normalize, unless v is too short or too long to give a true unit vector
// (looking straight along the up vector, or view point on the eye).
bool UnitVector(Vec3 v, Vec3& unit) {
  float length = Magnitude(v);
  if (!(length > 0) || !std::isfinite(length)) return false;
  unit = Normalize(v);
  return Finite(unit);
}

}  // namespace

void Camera::Position(float positionX, float positionY, float positionZ, float viewX, float viewY, float viewZ,
                      float upX, float upY, float upZ) {
  position = {positionX, positionY, positionZ};
  view = {viewX, viewY, viewZ};
  up = {upX, upY, upZ};
}

void Camera::Update(bool holdPointer) {
  // A degenerate strafe vector becomes zero, which makes this update's sideways move nothing.
  if (!UnitVector(Cross(Subtract(view, position), up), strafe)) strafe = {0, 0, 0};
  if (holdPointer) MouseLook();
  ApplyMovementKeys();
  MeasureFrameInterval();
}

void Camera::MouseLook() {
  int x = 0, y = 0;
  if (!GetCursorPosition(x, y)) return;
  if (x == CursorRestX && y == CursorRestY) return;
  SetCursorPosition(CursorRestX, CursorRestY);

  float yaw = static_cast<float>(CursorRestX - x) * RadiansPerPixel;
  float pitchStep = static_cast<float>(CursorRestY - y) * RadiansPerPixel;

  // A step that would cross a limit is dropped whole, so the real pitch may stop short of it.
  pitchAccumulator -= pitchStep;
  if (pitchAccumulator > PitchLimit) {
    pitchAccumulator = PitchLimit;
  } else if (pitchAccumulator < -PitchLimit) {
    pitchAccumulator = -PitchLimit;
  } else {
    Vec3 axis;
    if (UnitVector(Cross(Subtract(view, position), up), axis)) TurnView(pitchStep, axis.x, axis.y, axis.z);
  }

  // Yaw is always about the world's vertical, whatever up vector the camera was placed with.
  TurnView(yaw, 0, 1, 0);
}

void Camera::RecentreCursor() { SetCursorPosition(CursorRestX, CursorRestY); }

void Camera::ApplyMovementKeys() {
  float speed = frameInterval * UnitsPerSecond;
  if (IsKeyDown(Vk::Up) || IsKeyDown('W')) Move(speed);
  if (IsKeyDown(Vk::Down) || IsKeyDown('S')) Move(-speed);
  if (IsKeyDown(Vk::Left) || IsKeyDown('A')) Strafe(-speed);
  if (IsKeyDown(Vk::Right) || IsKeyDown('D')) Strafe(speed);
}

void Camera::TurnView(float angle, float x, float y, float z) {
  Vec3 v = Subtract(view, position);
  float c = std::cos(angle);
  float s = std::sin(angle);
  float k = 1 - c;

  Vec3 turned;
  turned.x = (c + k * x * x) * v.x + (k * x * y - s * z) * v.y + (k * x * z + s * y) * v.z;
  turned.y = (k * x * y + s * z) * v.x + (c + k * y * y) * v.y + (k * y * z - s * x) * v.z;
  turned.z = (k * x * z - s * y) * v.x + (k * y * z + s * x) * v.y + (c + k * z * z) * v.z;
  if (!Finite(turned)) return;

  view = {position.x + turned.x, position.y + turned.y, position.z + turned.z};
}

void Camera::Move(float speed) {
  Vec3 direction;
  if (!UnitVector(Subtract(view, position), direction)) return;
  Vec3 step{direction.x * speed, direction.y * speed, direction.z * speed};
  if (!Finite(step)) return;
  position = {position.x + step.x, position.y + step.y, position.z + step.z};
  view = {view.x + step.x, view.y + step.y, view.z + step.z};
}

void Camera::Strafe(float speed) {
  float stepX = strafe.x * speed;
  float stepZ = strafe.z * speed;
  if (!std::isfinite(stepX) || !std::isfinite(stepZ)) return;
  position.x += stepX;
  view.x += stepX;
  position.z += stepZ;
  view.z += stepZ;
}

void Camera::Look() const {
  gluLookAt(position.x, position.y, position.z, view.x, view.y, view.z, up.x, up.y, up.z);
}

void Camera::MeasureFrameInterval() {
  // The counter is in milliseconds; seconds in a float, as the interval is.
  float now = static_cast<float>(Milliseconds() * 0.001);
  if (!timerStarted) {
    previousTime = now;
    timerStarted = true;
  }
  frameInterval = now - previousTime;
  previousTime = now;
}
