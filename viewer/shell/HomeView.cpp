#include "viewer/shell/HomeView.h"

#include <algorithm>
#include <cmath>

#include "viewer/camera/BoxFit.h"
#include "viewer/camera/ViewProjection.h"
#include "viewer/map/GroundFrame.h"
#include "viewer/map/InstanceBounds.h"
#include "viewer/shell/ViewerState.h"

namespace {

constexpr double NearPlane = ViewNearPlane, FarPlane = ViewFarPlane;
constexpr double Margin = 1.08;  // a little room round the box
// The scene placements of ground and world modes (up) and of model mode (ahead).
constexpr float GroundLift = -50.0f;
constexpr float ModelAhead = -100.0f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

HomePlace FrameBox(Vec3 center, Vec3 halfExtent, double aspect, double turn, double rise) {
  const BoxFit fit = FitBoxInView(halfExtent, aspect, turn, rise);
  const double* back = fit.back;
  const double nearest = fit.nearest, farthest = fit.farthest;
  double distance = fit.distance;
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
