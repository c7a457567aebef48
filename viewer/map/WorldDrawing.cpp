#include <GL/gl.h>

#include "viewer/camera/Frustum.h"
#include "viewer/map/InstanceBounds.h"
#include "viewer/map/World.h"
#include "viewer/model/SunLight.h"

namespace {

WindowArea AreaOfBox(const InstanceBox& box, const float modelview[16], const float projection[16],
                     const int viewport[4]) {
  const Vec3 low{box.center.x - box.halfExtent.x, box.center.y - box.halfExtent.y, box.center.z - box.halfExtent.z};
  const Vec3 high{box.center.x + box.halfExtent.x, box.center.y + box.halfExtent.y, box.center.z + box.halfExtent.z};
  return ProjectBox(modelview, projection, viewport, low, high);
}

}  // namespace

// The ground first: drawn cell by cell for want of room, it would cost every frame the most.
void World::PrepareDrawing(const KeepGoing& keepGoing) {
  ground.PrepareDrawing(keepGoing);
  if (!GoOn(keepGoing)) return;
  glPushMatrix();
  if (staticDrawing && !staticBatches.Built()) staticBatches.Build(*this, ground.Budget(), keepGoing);
  glPopMatrix();
  for (size_t m = 0; m < models.size() && m < loadedFlags.size(); ++m) {
    if (!GoOn(keepGoing)) return;
    if (loadedFlags[m]) models[m].PrepareDrawing();
  }
}

void World::PrepareDrawingWithoutGl() {
  ground.PrepareDrawingWithoutGl();
  if (staticDrawing) staticBatches.BuildWithoutGl(*this, ground.Budget());
}

// In the order the first frame of the look made them once: the ground's share, then
// the models' smooth corners, which the tiles' smooth normals are carried from.
void World::PrepareLook(const GameLook& look) {
  if (look.lightmaps) ground.PrepareLightmaps();
  if (!look.sunLight) return;
  for (size_t m = 0; m < models.size() && m < loadedFlags.size(); ++m)
    if (loadedFlags[m]) models[m].PrepareSunLight(false);
  if (staticDrawing) staticBatches.PrepareSmoothNormals();
  for (size_t m = 0; m < models.size() && m < loadedFlags.size(); ++m)
    if (loadedFlags[m]) models[m].PrepareSunLight(true);
}

// Only what can be seen takes part: an instance outside the view volume puts no
// pixel on screen, so it neither hides nor is hidden, and both builds leave the
// same instances out of the tiles.
std::vector<uint8_t> World::KeptOutOfTiles(const Frustum& view, const std::vector<uint8_t>& drawn) const {
  std::vector<uint8_t> kept(instances.size(), 0);
  float modelview[16], projection[16];
  int viewport[4];
  bool viewKnown = false;
  std::vector<WindowArea> added;  // of the instances drawn at their place so far
  for (size_t i = 0; i < instances.size(); ++i) {
    if (!drawn[i]) continue;
    const size_t model = static_cast<size_t>(instances[i].modelIndex);
    const bool atItsPlace = staticBatches.DrawsAtItsPlace(model);
    if (!atItsPlace && (added.empty() || !staticBatches.IsStatic(i))) continue;
    if (!viewKnown) {
      glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
      glGetFloatv(GL_PROJECTION_MATRIX, projection);
      glGetIntegerv(GL_VIEWPORT, viewport);
      viewKnown = true;
    }
    const InstanceBox box = ComputeInstanceBox(modelReaches[model], instances[i]);
    if (!view.BoxVisible(box.center.x, box.center.y, box.center.z, box.halfExtent.x, box.halfExtent.y,
                         box.halfExtent.z))
      continue;
    const WindowArea area = AreaOfBox(box, modelview, projection, viewport);
    if (atItsPlace) {
      added.push_back(area);
      continue;
    }
    for (const WindowArea& other : added) {
      if (!area.Meets(other)) continue;
      kept[i] = 1;
      break;
    }
  }
  return kept;
}

void World::Draw(const FrameContext& frame) const {
  // The frame's batch and pacer, or the world's own for this frame.
  FaceBatch ownBatch;
  SubmissionPacer ownPacer;
  FaceBatch& batch = frame.batch ? *frame.batch : ownBatch;
  SubmissionPacer& pacer = frame.pacer ? *frame.pacer : ownPacer;
  FrameContext inner = frame;
  inner.batch = &batch;
  inner.pacer = &pacer;
  const bool cullInstances = frame.culling == InstanceCulling::InView;

  glPushMatrix();
  pacer.StartFrame();
  ground.Draw(inner);
  // The ground's few large triangles keep the rasterizer busy while the models are submitted.
  pacer.HandOver();
  // After the ground, which the sun does not light, and in the world's frame.
  SunLightState sunState;
  if (frame.look.sunLight) sunState = BeginSunLight(WorldSun(lighting));

  Frustum frustum;
  frustum.Extract();
  const bool fromTiles = staticDrawing && staticBatches.Available();

  std::vector<uint8_t> drawn(instances.size(), 0);
  for (size_t i = 0; i < instances.size(); ++i) {
    const WorldInstance& instance = instances[i];
    const size_t index = static_cast<size_t>(instance.modelIndex);
    if (instance.modelIndex < 0 || index >= models.size() || !loadedFlags[index]) continue;
    bool visible = true;
    if (cullInstances) {
      InstanceBox box = ComputeInstanceBox(modelReaches[index], instance);
      visible = frustum.BoxVisible(box.center.x, box.center.y, box.center.z, box.halfExtent.x, box.halfExtent.y,
                                   box.halfExtent.z);
    }
    drawn[i] = visible;
  }

  // The static instances first, from the tiles in view (Morvic) or every tile (MorvicX).
  std::vector<uint8_t> keptOut;
  if (fromTiles) {
    keptOut = KeptOutOfTiles(frustum, drawn);
    staticBatches.Draw(inner, frustum, drawn, keptOut);
  }

  size_t lastDrawn = instances.size();
  for (size_t i = 0; i < instances.size(); ++i) {
    if (!drawn[i]) continue;
    lastDrawn = i;
    if (fromTiles && staticBatches.IsStatic(i) && !keptOut[i]) continue;
    const WorldInstance& instance = instances[i];
    const RsmModel& model = models[static_cast<size_t>(instance.modelIndex)];
    glPushMatrix();
    // A model drawn face by face, or of the second generation, draws at once: what waits goes first.
    if (model.straightDrawing || model.IsSecondGeneration()) batch.Flush(&pacer);
    model.Draw(instance.position.x, instance.position.y, instance.position.z, instance.rotation.x, instance.rotation.y,
               instance.rotation.z, instance.scale.x, instance.scale.y, instance.scale.z, inner);
    glPopMatrix();
  }
  batch.Flush(&pacer);
  // The state the last instance's last face leaves, when that instance came from a tile.
  const RsmNode* node = nullptr;
  uint32_t run = 0;
  if (fromTiles && lastDrawn < instances.size() && staticBatches.IsStatic(lastDrawn) && !keptOut[lastDrawn] &&
      staticBatches.LastRun(lastDrawn, node, run)) {
    glBindTexture(GL_TEXTURE_2D, node->RunTexture(node->Runs()[run]));
    node->SetLastCornerAttributes();
  }
  if (frame.look.sunLight) EndSunLight(sunState);
  // Over the ground and the models, so what stands in the water shows through it.
  ground.DrawWater(inner);
  glPopMatrix();
  if (frame.counts) {
    frame.counts->triangles = pacer.FrameTriangles();
    frame.counts->instances = 0;
    for (uint8_t one : drawn) frame.counts->instances += one;
  }
}
