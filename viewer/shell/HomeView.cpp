#include "viewer/shell/HomeView.h"

#include <algorithm>
#include <cmath>

#include "viewer/camera/ViewProjection.h"
#include "viewer/map/GroundFrame.h"
#include "viewer/map/InstanceBounds.h"
#include "viewer/shell/ViewerState.h"

namespace {

constexpr double FieldOfViewDegrees = ViewFieldOfViewDegrees;
constexpr double NearPlane = ViewNearPlane, FarPlane = ViewFarPlane;
constexpr double Margin = 1.08;  // a little room round the box
// The scene placements of ground and world modes (up) and of model mode (ahead).
constexpr float GroundLift = -50.0f;
constexpr float ModelAhead = -100.0f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

HomePlace FrameBox(Vec3 center, Vec3 halfExtent, double aspect, double turn, double rise) {
  const double tanVertical = std::tan(FieldOfViewDegrees * 0.5 * M_PI / 180.0);
  const double tanHorizontal = tanVertical * aspect;
  // Towards the eye from the box, and the view's right and up for that direction.
  const double back[3] = {std::sin(turn) * std::cos(rise), std::sin(rise), std::cos(turn) * std::cos(rise)};
  double right[3] = {back[2], 0, -back[0]};
  const double rightLength = std::hypot(right[0], right[2]);
  for (double& r : right) r /= rightLength;
  const double up[3] = {back[1] * right[2] - back[2] * right[1], back[2] * right[0] - back[0] * right[2],
                        back[0] * right[1] - back[1] * right[0]};
  double distance = 0, nearest = 0, farthest = 0;
  const double half[3] = {halfExtent.x, halfExtent.y, halfExtent.z};
  for (int corner = 0; corner < 8; ++corner) {
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = (corner >> i & 1 ? 1.0 : -1.0) * half[i];
    const double x = p[0] * right[0] + p[1] * right[1] + p[2] * right[2];
    const double y = p[0] * up[0] + p[1] * up[1] + p[2] * up[2];
    const double toward = p[0] * back[0] + p[1] * back[1] + p[2] * back[2];
    // The corner's distance from the eye must make its offsets fit the view's sides.
    distance = std::max({distance, toward + std::fabs(x) / tanHorizontal, toward + std::fabs(y) / tanVertical});
    nearest = std::max(nearest, toward);
    farthest = std::max(farthest, -toward);
  }
  distance *= Margin;
  // Nothing of the box in front of the near plane; past the far one only what must be.
  distance = std::max(distance, nearest + NearPlane * 1.05);
  distance = std::min(distance, FarPlane * 0.98 - farthest);
  distance = std::max(distance, NearPlane * 1.05);
  HomePlace place;
  place.at = center;
  place.eye = {static_cast<float>(center.x + distance * back[0]), static_cast<float>(center.y + distance * back[1]),
               static_cast<float>(center.z + distance * back[2])};
  place.pitch = static_cast<float>(rise);
  return place;
}

void PlaceCameraHome() {
  Vec3 center, halfExtent;
  double turn = 0, rise = 0;
  const Scene& scene = viewer.scene;
  if (const Ground* shown = scene.ShownGround()) {
    const Ground& ground = *shown;
    if (ground.cells.empty()) return;
    // Heights grow downwards in the file; the drawing makes them up.
    float highest = -1e30f, lowest = 1e30f;
    for (const GroundCell& cell : ground.cells)
      for (float h : cell.heights)
        if (std::isfinite(h)) highest = std::max(highest, -h), lowest = std::min(lowest, -h);
    if (highest < lowest) highest = lowest = 0;
    const float halfWidth = ground.width * GroundCellSize * 0.5f, halfDepth = ground.height * GroundCellSize * 0.5f;
    // Centred on the origin in x and z, lifted by the scene placement; the mirror keeps it centred.
    center = {0, (highest + lowest) * 0.5f + GroundLift, 0};
    halfExtent = {halfWidth, (highest - lowest) * 0.5f, halfDepth};
    rise = 0.75;  // well above: a map is seen over its whole depth
  } else if (scene.model) {
    const RsmModel& model = *scene.model;
    WorldInstance placed;
    placed.position = model.ShownAlonePosition();
    placed.rotation = Vec3{0, 0, 0};
    placed.scale = Vec3{1, 1, 1};
    const InstanceBox box = ComputeInstanceBox(ComputeModelReach(model), placed);
    // Into the camera's frame: the model mode's placement, then the mirror of z.
    center = {box.center.x, box.center.y, -box.center.z + ModelAhead};
    halfExtent = box.halfExtent;
    if (!Finite(center) || !Finite(halfExtent) || Magnitude(halfExtent) < 0.01f) return;
    turn = 0.6;
    rise = 0.4;
  } else {
    return;
  }
  const double aspect = double(viewer.clientWidth) / double(std::max(viewer.clientHeight, 1));
  const HomePlace place = FrameBox(center, halfExtent, aspect, turn, rise);
  viewer.camera.Position(place.eye.x, place.eye.y, place.eye.z, place.at.x, place.at.y, place.at.z, 0, 1, 0);
  // Looking down: the mouse's sum holds the pitch, so its limits stay where the eye sees them.
  viewer.camera.pitchAccumulator = place.pitch;
}
