#include "tools/render/FrameSetup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "viewer/map/GroundFrame.h"
#include "viewer/map/InstanceBounds.h"
#include "viewer/camera/BoxFit.h"
#include "viewer/camera/ViewProjection.h"

namespace {

constexpr double FieldOfViewDegrees = ViewFieldOfViewDegrees;
// The scene placement of ground and world modes, and of model mode (along -z).
constexpr float GroundLift = -50.0f;
constexpr float ModelAhead = -100.0f;

}  // namespace

void SetViewerCamera(Camera& camera, const CameraPlace& place, int width, int height) {
  SetViewProjection(width, height);
  camera.Position(place.x, place.y, place.z, place.x, place.y, place.z - 1, 0, 1, 0);
  if (place.pitch != 0) {
    // The mouse's vertical step is the negative of what it adds to the sum.
    Vec3 right = Normalize(Cross(Subtract(camera.view, camera.position), camera.up));
    camera.TurnView(-place.pitch, right.x, right.y, right.z);
  }
  if (place.yaw != 0) camera.TurnView(place.yaw, 0, 1, 0);
}

bool TopViewSize(const Ground& ground, int pixelsPerCell, int& width, int& height) {
  if (ground.width <= 0 || ground.height <= 0) return false;
  int64_t w = int64_t(ground.width) * pixelsPerCell, h = int64_t(ground.height) * pixelsPerCell;
  // A ground too large for its scale is drawn smaller, keeping its shape.
  double scale = std::min({1.0, double(MaxPictureSide) / double(w), double(MaxPictureSide) / double(h)});
  width = std::max(1, int(double(w) * scale));
  height = std::max(1, int(double(h) * scale));
  return true;
}

void SetTopView(Camera& camera, const Ground& ground) {
  // Heights grow downwards in the file; the drawing turns them into up.
  float highest = 0, lowest = 0;
  for (const GroundCell& cell : ground.cells)
    for (float h : cell.heights)
      if (std::isfinite(h)) highest = std::max(highest, -h), lowest = std::min(lowest, -h);
  const double room = 5000.0;  // for models standing above the ground
  const double eye = double(highest) + GroundLift + room;
  const double halfWidth = ground.width * GroundCellSize * 0.5, halfHeight = ground.height * GroundCellSize * 0.5;

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, 1.0, eye - (double(lowest) + GroundLift) + room);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Up in the picture is -z, the way the starting camera looks.
  camera.Position(0, float(eye), 0, 0, 0, 0, 0, 0, -1);
}

void FrameModel(Camera& camera, const RsmModel& model, int width, int height) {
  glViewport(0, 0, width, height);
  ModelReach reach = ComputeModelReach(model);
  Vec3 at = model.ShownAlonePosition();
  WorldInstance placed;
  placed.position = at;
  placed.rotation = Vec3{0, 0, 0};
  placed.scale = Vec3{1, 1, 1};
  InstanceBox box = ComputeInstanceBox(reach, placed);
  // Into the camera's frame: the model mode's placement, then the mirror of z.
  Vec3 center{box.center.x, box.center.y, -box.center.z + ModelAhead};
  // A model that draws nothing is looked at as a small box, so the picture still comes out.
  float radius = Magnitude(box.halfExtent);
  const Vec3 halfExtent = radius > 0.01f && std::isfinite(radius) ? box.halfExtent : Vec3{10, 10, 10};

  const double aspect = double(width) / double(std::max(height, 1));
  // From the front right, somewhat above: the faces the starting camera sees, with depth.
  const BoxFit fit = FitBoxInView(halfExtent, aspect, 0.6, 0.4);
  const double* back = fit.back;
  const double nearest = fit.nearest, farthest = fit.farthest;
  double distance = fit.distance;
  distance *= 1.04;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(FieldOfViewDegrees, aspect, std::max((distance - nearest) * 0.9, distance * 0.001),
                 (distance + farthest) * 1.1 + 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  Vec3 eye{float(center.x + distance * back[0]), float(center.y + distance * back[1]),
           float(center.z + distance * back[2])};
  camera.Position(eye.x, eye.y, eye.z, center.x, center.y, center.z, 0, 1, 0);
}
