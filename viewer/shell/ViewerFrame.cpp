#include "viewer/shell/ViewerFrame.h"

#include <GL/gl.h>

#include "viewer/shell/SceneFrame.h"
#include "viewer/shell/SceneRead.h"
#include "viewer/shell/Screenshot.h"
#include "viewer/shell/ViewerKeys.h"
#include "viewer/shell/ViewerState.h"

std::shared_ptr<DrawingBudget> NewSceneBudget() {
  if (viewer.drawingBudgetLimit == 0) viewer.drawingBudgetLimit = DrawingBudgetFor(PhysicalMemoryBytes());
  return std::make_shared<DrawingBudget>(viewer.drawingBudgetLimit);
}

bool SetUpScene(std::string& problem) {
  glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
  glShadeModel(GL_SMOOTH);

  SceneReadContext context;
  context.gameFolder = viewer.gameFolder;
  context.window = viewer.window;
  context.keepGoing = KeepLoading;
  context.drawingBudget = NewSceneBudget();
  StartLoadPolls();
  SceneReading reading = ReadSceneFile(viewer.scene, viewer.gameFiles, viewer.fileList[0], context);
  problem = reading.problem;
  if (reading.left) return false;
  // A new context: the overlay's textures went with the old one.
  viewer.overlay.Forget();
  viewer.notice = SceneNotice();
  viewer.notice.lines = reading.notices;
  viewer.scene.startMs = Milliseconds();
  SetSceneGlState();
  return reading.showable;
}

FrameContext ViewerFrameContext() {
  FrameContext frame(viewer.culling);
  frame.look = viewer.look;
  // Second-generation models play their keys in time; the clock wraps like a 32-bit counter.
  frame.seconds = static_cast<uint32_t>(Milliseconds() - viewer.scene.startMs) * 0.001;
  frame.fogDensity = viewer.fogDensity;
  return frame;
}

bool DrawFrame() {
  PrepareSceneLook(viewer.scene, viewer.look);
  FrameContext frame = ViewerFrameContext();
  frame.batch = &viewer.faceBatch;
  frame.pacer = &viewer.pacer;
  DrawSceneFrame(viewer.scene, viewer.camera, frame);
  // A cache made on this frame (lightmaps, smooth normals) may have reached the budget.
  std::vector<std::string> late;
  TellDrawingNotice(viewer.scene, late);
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
