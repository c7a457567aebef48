#include "viewer/shell/SceneFrame.h"

#include <GL/gl.h>

#include "viewer/map/MapFog.h"
#include "viewer/model/SunLight.h"

void SetSceneGlState() {
  glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_TEXTURE_2D);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  const GLfloat fogColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogfv(GL_FOG_COLOR, fogColor);
  glFogf(GL_FOG_DENSITY, 0.002f);
  glHint(GL_FOG_HINT, GL_DONT_CARE);
  glFogf(GL_FOG_START, 500.0f);
  glFogf(GL_FOG_END, 1000.0f);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_FOG);
}

void PrepareSceneLook(Scene& scene, const GameLook& look) {
  switch (scene.mode) {
    case SceneMode::Ground:
      if (look.lightmaps) scene.ground.PrepareLightmaps();
      break;
    case SceneMode::World:
      scene.world.PrepareLook(look);
      break;
    case SceneMode::Altitude:
    case SceneMode::Model:
      if (look.sunLight && scene.model) scene.model->PrepareSunLight();
      break;
  }
}

void DrawSceneFrame(const Scene& scene, const Camera& camera, const FrameContext& frame) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  camera.Look();

  // A small cross 100 units above the starting line of sight, in whatever state stands.
  if (frame.referenceCross) {
    glPushMatrix();
    glBegin(GL_LINES);
    glVertex3f(1.0f, 100.0f, -500.0f);
    glVertex3f(-1.0f, 100.0f, -500.0f);
    glVertex3f(0.0f, 101.0f, -500.0f);
    glVertex3f(0.0f, 99.0f, -500.0f);
    glVertex3f(0.0f, 100.0f, -499.0f);
    glVertex3f(0.0f, 100.0f, -501.0f);
    glEnd();
    glPopMatrix();
  }

  const bool model = scene.mode != SceneMode::Ground && scene.mode != SceneMode::World;
  if (!model) glTranslatef(0.0f, -50.0f, 0.0f);
  else glTranslatef(0.0f, 0.0f, -100.0f);

  // Every frame, so a density set while fog is off takes effect when it is back on.
  // The game's fog comes with its sun (F5): a map the game's table lists has its own.
  if (frame.look.sunLight && scene.mapFog) SetMapFog(*scene.mapFog);
  else SetViewerFog(frame.fogDensity);
  glScalef(1.0f, 1.0f, -1.0f);

  // Shown alone, a ground or a model is drawn at once and goes to the driver whole with the swap.
  FrameContext alone = frame;
  alone.pacer = nullptr;
  alone.batch = nullptr;
  if (scene.mode == SceneMode::Ground) {
    scene.ground.Draw(alone);
    scene.ground.DrawWater(alone);
  } else if (scene.mode == SceneMode::World) {
    scene.world.Draw(frame);
  } else if (scene.model) {
    // An older model centres itself on its box; a newer one is moved there.
    Vec3 at = scene.model->ShownAlonePosition();
    SunLightState sunState;
    if (frame.look.sunLight) sunState = BeginSunLight(ModelModeSun());
    scene.model->Draw(at.x, at.y, at.z, 0, 0, 0, 1, 1, 1, alone);
    if (frame.look.sunLight) EndSunLight(sunState);
  }
}
