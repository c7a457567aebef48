/*
 * Lays the walkable cells and the markers of lights, sounds, effects and models over a drawn
 * scene, and tells what lies under the centre of the picture. Drawing and picking share one frame:
 * LoadSceneFrame sets it up for OpenGL and LookAtCentre undoes it by hand for its ray, so the
 * shift of 50 and the mirrored z must change in both. DrawSceneViews is the way in for drawing and
 * hands back the label DrawMapObjects chose; LookAtCentre fills a CentreLook that WhereLine turns
 * into text.
 */
#include "viewer/shell/SceneViews.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "gamedata/GameFiles.h"
#include "viewer/map/GroundFrame.h"
#include "viewer/map/InstanceBounds.h"

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int RingSegments = 48;
// Rings and markers stand this far above the ground, so they do not sink into it.
constexpr float RingLift = 0.5f;

const uint8_t SoundColour[3] = {30, 140, 255};
const uint8_t EffectColour[3] = {230, 0, 230};
const uint8_t ModelPointColour[3] = {255, 230, 0};

// The modelview of the scene's frame: the camera, then the placement of a ground
// or world (down 50, z mirrored), as DrawSceneFrame leaves it.
void LoadSceneFrame(const Camera& camera) {
  // The last call works on a point first: (10, 5, 30) is mirrored to (10, 5, -30), then lowered to
  // (10, -45, -30), and only then seen through the camera. glLoadIdentity wipes the current
  // matrix, so callers push it first.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  camera.Look();
  glTranslatef(0.0f, -50.0f, 0.0f);
  glScalef(1.0f, 1.0f, -1.0f);
}

bool ShowsMap(const Scene& scene) { return scene.mode == SceneMode::World || scene.mode == SceneMode::Ground; }

const GndData* SceneGround(const Scene& scene) {
  const Ground* ground = scene.ShownGround();
  return ground && !ground->cells.empty() ? ground : nullptr;
}

// The ground's top at a ground-local point, as a height of the files (growing
// downwards): the grid's cell there when there is one, else the ground's; 0 off the map.
float HeightAt(const Scene& scene, float x, float y) {
  // h[0] and h[1] lie along the edge v = 0, h[2] and h[3] along v = 1. With heights 0, 10, 0, 10
  // and u = 0.25 the result is 2.5 at any v.
  auto bilinear = [](const float h[4], float u, float v) {
    return h[0] * (1 - u) * (1 - v) + h[1] * u * (1 - v) + h[2] * (1 - u) * v + h[3] * u * v;
  };
  // Floor, not a plain cast: half a cell left of the map must give cell -1, where a cast would
  // round towards zero and give cell 0.
  const int32_t gx = static_cast<int32_t>(std::floor(x / GatCellSize));
  const int32_t gy = static_cast<int32_t>(std::floor(y / GatCellSize));
  if (const GatCell* cell = scene.gat.CellAt(gx, gy)) {
    const float value = bilinear(cell->heights.data(), x / GatCellSize - gx, y / GatCellSize - gy);
    // A height that is not finite falls through to the ground's cell, and from there to 0, so
    // callers get a finite number.
    if (std::isfinite(value)) return value;
  }
  if (const GndData* ground = SceneGround(scene)) {
    const int32_t c = static_cast<int32_t>(std::floor(x / GroundCellSize));
    const int32_t r = static_cast<int32_t>(std::floor(y / GroundCellSize));
    if (c >= 0 && r >= 0 && c < ground->width && r < ground->height) {
      const size_t index = static_cast<size_t>(r) * static_cast<size_t>(ground->width) + c;
      if (index < ground->cells.size()) {
        const float value = bilinear(ground->cells[index].heights, x / GroundCellSize - c, y / GroundCellSize - r);
        if (std::isfinite(value)) return value;
      }
    }
  }
  return 0;
}

// A ring of the radius around the scene-frame point, on the ground beneath it.
void Ring(const Scene& scene, const MapExtent& extent, Vec3 centre, float radius) {
  // The negated test also turns away NaN, which compares false with everything. centre.y is not
  // used: each point takes the height of the ground under it, so the ring follows slopes.
  if (!(radius > 0) || !std::isfinite(radius)) return;
  glBegin(GL_LINE_LOOP);
  for (int k = 0; k < RingSegments; ++k) {
    const float angle = 2 * Pi * k / RingSegments;
    const float x = centre.x + radius * std::cos(angle), z = centre.z + radius * std::sin(angle);
    // Scene frame to ground-local: x + halfX, z + halfY; heights come back negated.
    const float h = HeightAt(scene, x + extent.halfX, z + extent.halfY);
    glVertex3f(x, -h + RingLift, z);
  }
  glEnd();
}

// An object's place in the scene's frame: the world's y is drawn negated, as the models are.
Vec3 Placed(Vec3 position) { return Vec3{position.x, -position.y, position.z}; }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Marker {
  Vec3 at;  // scene frame
  std::string label;
};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// The markers the view shows, in the world's order: lights, sounds, effects, then models' points.
std::vector<Marker> MarkersOf(const Scene& scene, bool models) {
  std::vector<Marker> markers;
  const World& world = scene.world;
  for (const RswLight& light : world.lights)
    markers.push_back({Placed(light.position), "light " + ReadableName(light.name) + ", range " + Number(light.range)});
  for (const RswSound& sound : world.sounds)
    markers.push_back({Placed(sound.position), "sound " + ReadableName(sound.name) + " (" +
                                                   ReadableName(sound.waveName) + "), range " + Number(sound.range)});
  for (const RswEffect& effect : world.effects)
    markers.push_back({Placed(effect.position),
                       "effect " + ReadableName(effect.name) + ", number " + std::to_string(effect.effectId)});
  if (models) {
    for (size_t i = 0; i < world.instances.size(); ++i) {
      const WorldInstance& instance = world.instances[i];
      // A negative modelIndex becomes a huge size_t and fails the bounds test too, so it reads
      // "?". The number after # is the index into world.instances, the same one WhereLine shows.
      const size_t model = static_cast<size_t>(instance.modelIndex);
      const std::string name = model < world.modelNames.size() ? ReadableName(world.modelNames[model]) : "?";
      markers.push_back({Placed(instance.position), name + " #" + std::to_string(i)});
    }
  }
  return markers;
}

void Point(Vec3 at, const uint8_t colour[3]) {
  if (!Finite(at)) return;
  glColor3ub(colour[0], colour[1], colour[2]);
  glVertex3f(at.x, at.y, at.z);
}

uint8_t ColourByte(float value) {
  // Negative values and NaN give 0 and values from 1 up give 255, so the cast stays within a byte;
  // 0.5 gives 127.5 + 0.5 = 128.
  if (!(value > 0)) return 0;
  return value >= 1 ? 255 : static_cast<uint8_t>(value * 255 + 0.5f);
}

// The state every view sets for itself; put back by the caller's pop.
void PlainState() {
  // With textures and lighting off, glColor alone sets the colour; the depth test stays on, so
  // whatever stands nearer hides a marker.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
}

}  // namespace

MapExtent SceneMapExtent(const Scene& scene, const GatData& gat) {
  const GndData* ground = SceneGround(scene);
  return ground ? MapExtentOf(ground->width, ground->height, gat) : MapExtentOf(0, 0, gat);
}

void DrawWalkableCells(const Scene& scene, const GatData& gat, const Camera& camera, const FrameContext&) {
  if (!ShowsMap(scene) || gat.cells.empty()) return;
  CellTints own;
  const CellTints* tints = &scene.cellTints;
  // The scene's tints fit only its own grid, compared by address: an equal copy is laid out anew.
  // own is declared outside the branch because tints may point to it until Draw is done.
  if (&gat != &scene.gat || !scene.cellTints.Built()) {
    own.Build(gat);
    tints = &own;
  }
  const MapExtent extent = SceneMapExtent(scene, gat);
  glPushAttrib(GL_TRANSFORM_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  LoadSceneFrame(camera);
  BeginGroundFrameAt(extent.halfX, extent.halfY);
  tints->Draw();
  // Two pops for the one push above: the other level is the one BeginGroundFrameAt adds. Both come
  // before glPopAttrib, while the matrix mode is still the modelview.
  glPopMatrix();
  glPopMatrix();
  glPopAttrib();
}

ObjectLabel DrawMapObjects(const Scene& scene, const Camera& camera, const FrameContext& frame) {
  ObjectLabel label;
  if (scene.mode != SceneMode::World || frame.views.objects == ObjectsView::Off) return label;
  const World& world = scene.world;
  const MapExtent extent = SceneMapExtent(scene, scene.gat);
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT | GL_POINT_BIT |
               GL_COLOR_BUFFER_BIT | GL_TRANSFORM_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  LoadSceneFrame(camera);
  PlainState();
  glLineWidth(2.0f);

  // The rings first, then the markers over them.
  for (const RswLight& light : world.lights) {
    // Ring tests only its radius, so a bad position is stopped here, before it reaches HeightAt's
    // casts to whole numbers.
    if (!Finite(light.position)) continue;
    glColor3ub(ColourByte(light.colour.x), ColourByte(light.colour.y), ColourByte(light.colour.z));
    Ring(scene, extent, Placed(light.position), light.range);
  }
  glColor3ub(SoundColour[0], SoundColour[1], SoundColour[2]);
  for (const RswSound& sound : world.sounds)
    if (Finite(sound.position)) Ring(scene, extent, Placed(sound.position), sound.range);

  glPointSize(9.0f);
  glBegin(GL_POINTS);
  for (const RswLight& light : world.lights) {
    const uint8_t colour[3] = {ColourByte(light.colour.x), ColourByte(light.colour.y), ColourByte(light.colour.z)};
    Point(Placed(light.position), colour);
  }
  for (const RswSound& sound : world.sounds) Point(Placed(sound.position), SoundColour);
  for (const RswEffect& effect : world.effects) Point(Placed(effect.position), EffectColour);
  glEnd();
  const bool models = frame.views.objects == ObjectsView::ObjectsAndModels;
  if (models) {
    // The point size can't change between glBegin and glEnd, so the models' smaller points need a
    // batch of their own.
    glPointSize(5.0f);
    glBegin(GL_POINTS);
    for (const WorldInstance& instance : world.instances) Point(Placed(instance.position), ModelPointColour);
    glEnd();
  }

  // The label of the marker nearest the centre, of those in front of the camera and in the viewport.
  GLdouble modelview[16], projection[16];
  GLint viewport[4];
  // Read while LoadSceneFrame's matrix is still loaded: the markers are in that frame, and after
  // glPopMatrix gluProject would place them elsewhere.
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const double centreX = viewport[0] + viewport[2] / 2.0, centreY = viewport[1] + viewport[3] / 2.0;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Marker& marker : MarkersOf(scene, models)) {
    if (!Finite(marker.at)) continue;
    GLdouble wx = 0, wy = 0, wz = 0;
    if (gluProject(marker.at.x, marker.at.y, marker.at.z, modelview, projection, viewport, &wx, &wy, &wz) != GL_TRUE)
      continue;
    // A depth outside 0 to 1 lies beyond the near or far plane; with a perspective projection a
    // point behind the camera comes out above 1. The depth buffer is not asked, so a marker hidden
    // by a hill can still give the label.
    if (wz < 0 || wz > 1 || wx < viewport[0] || wy < viewport[1] || wx >= viewport[0] + viewport[2] ||
        wy >= viewport[1] + viewport[3])
      continue;
    const double distance = std::hypot(wx - centreX, wy - centreY);
    // Of two equally near markers the first stays, so the order of MarkersOf decides ties.
    if (distance >= nearest) continue;
    nearest = distance;
    label.shown = true;
    label.x = static_cast<int>(std::lround(wx)) + 8;
    // Flipped to count from the top, 8 pixels right of and above the marker: in a viewport of 800
    // x 600 at 0, 0, wx = 400 and wy = 450 give x = 408 and y = 600 - 450 - 8 = 142.
    label.y = viewport[1] + viewport[3] - static_cast<int>(std::lround(wy)) - 8;
    label.text = marker.label;
  }
  glPopMatrix();
  glPopAttrib();
  return label;
}

ObjectLabel DrawSceneViews(const Scene& scene, const Camera& camera, const FrameContext& frame) {
  if (frame.views.cells) DrawWalkableCells(scene, scene.gat, camera, frame);
  return DrawMapObjects(scene, camera, frame);
}

CentreLook LookAtCentre(const Scene& scene, const Camera& camera) {
  CentreLook look;
  if (!ShowsMap(scene)) return look;
  const MapExtent extent = SceneMapExtent(scene, scene.gat);
  const Vec3 direction{camera.view.x - camera.position.x, camera.view.y - camera.position.y,
                       camera.view.z - camera.position.z};
  const GroundRay ray{GroundLocalFromView(camera.position, extent), GroundLocalDirectionFromView(direction)};
  look.cell = PickCell(ray, &scene.gat, SceneGround(scene));
  CellOf(ray.origin, look.cameraX, look.cameraY);
  if (look.cell.hit) {
    // Stays null when the ray met the ground where the grid has no cell; WhereLine then shows no
    // type.
    look.gatCell = scene.gat.CellAt(look.cell.x, look.cell.y);
    look.height = -look.cell.point.z;
  }
  if (scene.mode != SceneMode::World) return look;
  // The placed models' boxes, in the scene's frame, by the slabs.
  const World& world = scene.world;
  // LoadSceneFrame undone: a camera at (10, 20, 30) stands at (10, 70, -30) in the scene's frame.
  // The direction takes only the mirrored z, as a shift does not turn it.
  const double origin[3] = {camera.position.x, camera.position.y + 50.0, -camera.position.z};
  const double along[3] = {direction.x, direction.y, -direction.z};
  // Starting from the cell's distance drops boxes that begin behind the ground. The slabs measure
  // in lengths of direction, which is not normalised, so cell.distance must use the same measure.
  double nearest = look.cell.hit ? look.cell.distance : std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < world.instances.size(); ++i) {
    const WorldInstance& instance = world.instances[i];
    const size_t model = static_cast<size_t>(instance.modelIndex);
    if (model >= world.modelReaches.size() || model >= world.loadedFlags.size() || !world.loadedFlags[model] ||
        world.modelReaches[model].empty)
      continue;
    const InstanceBox box = ComputeInstanceBox(world.modelReaches[model], instance);
    const double low[3] = {box.center.x - box.halfExtent.x, box.center.y - box.halfExtent.y,
                           box.center.z - box.halfExtent.z};
    const double high[3] = {box.center.x + box.halfExtent.x, box.center.y + box.halfExtent.y,
                            box.center.z + box.halfExtent.z};
    // enter starts at 0, so a box behind the camera leaves before it enters and is missed, and a
    // camera inside a box meets it at 0.
    double enter = 0, leave = std::numeric_limits<double>::infinity();
    bool misses = false;
    for (int axis = 0; axis < 3 && !misses; ++axis) {
      if (!std::isfinite(low[axis]) || !std::isfinite(high[axis])) {
        misses = true;
      } else if (along[axis] == 0) {
        // A ray parallel to the slab is inside it everywhere or nowhere; dividing by 0 could give
        // NaN.
        misses = origin[axis] < low[axis] || origin[axis] > high[axis];
      } else {
        // From 30 with a step of -2, a slab from 10 to 20 gives t0 = 10 and t1 = 5; the swap makes
        // it 5 to 10. The box is met while the latest enter is not past the earliest leave.
        double t0 = (low[axis] - origin[axis]) / along[axis], t1 = (high[axis] - origin[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        misses = enter > leave;
      }
    }
    if (misses || enter >= nearest) continue;
    nearest = enter;
    look.instance = static_cast<int32_t>(i);
    look.modelName = ReadableName(world.modelNames[model < world.modelNames.size() ? model : 0]);
  }
  return look;
}

std::string WhereLine(const Scene& scene, const CentreLook& look, double framesPerSecond, const FrameCounts* counts) {
  std::string map = ReadableName(scene.fileName);
  const size_t dot = map.find_last_of('.');
  if (dot != std::string::npos && dot > 0) map = map.substr(0, dot);
  char text[160];
  // Names are joined as strings, so no long name is cut by the 160-byte buffer, which is reused
  // once its text is in line. A hit at 120 85 off the grid of alberta.rsw gives "alberta 120 85:
  // outside the GAT, height 12.5 | camera 118 60 | 60 fps" when no model is met and counts is
  // null.
  std::string line = map;
  if (look.cell.hit) {
    std::snprintf(text, sizeof text, " %d %d", look.cell.x, look.cell.y);
    line += text;
    if (look.gatCell) line += std::string(": ") + TintOf(KindOfCell(*look.gatCell)).name;
    else if (!scene.gat.cells.empty()) line += ": outside the GAT";
    std::snprintf(text, sizeof text, ", height %.1f", look.height);
    line += text;
  } else {
    line += ": no cell under the centre";
  }
  std::snprintf(text, sizeof text, " | camera %d %d", look.cameraX, look.cameraY);
  line += text;
  if (look.instance >= 0) line += " | " + look.modelName + " #" + std::to_string(look.instance);
  std::snprintf(text, sizeof text, " | %.0f fps", framesPerSecond);
  line += text;
  if (counts) {
    std::snprintf(text, sizeof text, ", %zu triangles, %zu models", counts->triangles, counts->instances);
    line += text;
  }
  return line;
}
