#include "viewer/shell/Scene.h"

#include <GL/gl.h>

#include "viewer/model/SunLight.h"
#include "viewer/shell/ViewerState.h"
#include "viewer/shell/SceneRead.h"
#include "viewer/shell/Screenshot.h"
#include "viewer/shell/ViewerKeys.h"

bool SetUpScene(std::string& problem) {
  glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
  glShadeModel(GL_SMOOTH);

  SceneReading reading = ReadSceneFile(viewer.fileList[0]);
  problem = reading.problem;
  if (viewer.loadPoll.left) return false;
  // A new context: the overlay's textures went with the old one.
  viewer.overlay.Forget();
  viewer.notice = SceneNotice();
  viewer.notice.lines = reading.notices;
  viewer.sceneStart = Milliseconds();
  SetSceneGlState();
  return reading.showable;
}

void SetSceneGlState() {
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

bool DrawFrame() {
  // Second-generation models play their keys in time; the clock wraps like a 32-bit counter.
  DrawSceneFrame(static_cast<uint32_t>(Milliseconds() - viewer.sceneStart) * 0.001);
  // A cache made on this frame (lightmaps, smooth normals) may have reached the budget.
  std::vector<std::string> late;
  TellDrawingNotice(late);
  if (!late.empty()) {
    if (viewer.notice.lines.empty()) viewer.notice = SceneNotice();
    viewer.notice.lines.insert(viewer.notice.lines.end(), late.begin(), late.end());
  }
  DrawOverlay();
  // The picture as the window shows it, read before the swap.
  if (viewer.screenshotWanted) {
    viewer.screenshotWanted = false;
    SaveScreenshot(viewer.fileList[0], viewer.clientWidth, viewer.clientHeight);
  }
  SwapWindowBuffers(viewer.window);
  glFlush();
  return true;
}

void DrawOverlay() {
  std::vector<TextBlock> blocks;
  blocks.push_back(viewer.notice.LinesAt(Milliseconds()));
  if (viewer.keyListShown) blocks.push_back(KeyListLines());
  viewer.overlay.Draw(blocks, viewer.clientWidth, viewer.clientHeight);
}

void DrawSceneFrame(double seconds, const FrameChoices& choices) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  viewer.camera.Look();

  // A small cross 100 units above the starting line of sight, in whatever state stands.
  if (choices.referenceCross) {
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

  if (viewer.groundMode || viewer.worldMode) glTranslatef(0.0f, -50.0f, 0.0f);
  else glTranslatef(0.0f, 0.0f, -100.0f);

  // Every frame, so a density set while fog is off takes effect when it is back on.
  glFogf(GL_FOG_DENSITY, viewer.fogDensity);
  glScalef(1.0f, 1.0f, -1.0f);

  if (viewer.groundMode) {
    viewer.ground.look = viewer.look;
    viewer.ground.Draw();
    viewer.ground.DrawWater(seconds);
  } else if (viewer.worldMode) {
    viewer.world.animationSeconds = seconds;
    viewer.world.look = viewer.look;
    viewer.world.DrawWith(!choices.drawAllInstances && viewer.culling == InstanceCulling::InView);
  } else if (viewer.model) {
    viewer.model->animationSeconds = seconds;
    // An older model centres itself on its box; a newer one is moved there.
    Vec3 at = viewer.model->ShownAlonePosition();
    viewer.model->sunLight = viewer.look.sunLight;
    SunLightState sunState;
    if (viewer.look.sunLight) sunState = BeginSunLight(ModelModeSun());
    viewer.model->Draw(at.x, at.y, at.z, 0, 0, 0, 1, 1, 1);
    if (viewer.look.sunLight) EndSunLight(sunState);
  }
}
