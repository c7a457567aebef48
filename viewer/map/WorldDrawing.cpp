#include <GL/gl.h>

#include "viewer/camera/Frustum.h"
#include "viewer/map/InstanceBounds.h"
#include "viewer/map/World.h"
#include "viewer/model/SunLight.h"

void World::DrawWith(bool cullInstances) {
  glPushMatrix();
  ground.look = look;
  ground.Draw();
  // After the ground, which the sun does not light, and in the world's frame.
  SunLightState sunState;
  if (look.sunLight) sunState = BeginSunLight(WorldSun(lighting));

  Frustum frustum;
  if (cullInstances) frustum.Extract();

  for (const WorldInstance& instance : instances) {
    glPushMatrix();
    size_t index = static_cast<size_t>(instance.modelIndex);
    if (index < models.size() && loadedFlags[index]) {
      bool visible = true;
      if (cullInstances) {
        InstanceBox box = ComputeInstanceBox(modelReaches[index], instance);
        visible = frustum.BoxVisible(box.center.x, box.center.y, box.center.z, box.halfExtent.x, box.halfExtent.y,
                                     box.halfExtent.z);
      }
      if (visible) {
        RsmModel& model = models[index];
        // A model drawn face by face, or of the second generation, draws at once: what waits goes first.
        if (model.straightDrawing || model.IsSecondGeneration()) faceBatch.Flush();
        model.batch = &faceBatch;
        model.animationSeconds = animationSeconds;
        model.sunLight = look.sunLight;
        model.Draw(instance.position.x, instance.position.y, instance.position.z, instance.rotation.x,
                   instance.rotation.y, instance.rotation.z, instance.scale.x, instance.scale.y, instance.scale.z);
        model.batch = nullptr;
      }
    }
    glPopMatrix();
  }
  faceBatch.Flush();
  if (look.sunLight) EndSunLight(sunState);
  // Over the ground and the models, so what stands in the water shows through it.
  ground.DrawWater(animationSeconds);
  glPopMatrix();
}
