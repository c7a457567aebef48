/*
 * Reads the scene into the shared viewer state and draws it frame by frame. SetUpScene needs a
 * current GL context, since it makes GL calls at once, and it fills the scene, notice and start
 * time that DrawFrame then uses. DrawFrame hands one FrameContext to the scene and then to its
 * views, lays the overlay on top, and ends with the swap.
 */
#include "viewer/shell/ViewerFrame.h"

#include <GL/gl.h>

#include "viewer/shell/SceneFrame.h"
#include "viewer/shell/SceneRead.h"
#include "viewer/shell/SceneViews.h"
#include "viewer/shell/Screenshot.h"
#include "viewer/shell/ViewerKeys.h"
#include "viewer/shell/ViewerState.h"

std::shared_ptr<DrawingBudget> NewSceneBudget() {
  // Zero means the system has not been asked yet; later scenes reuse the stored limit but get a
  // budget object of their own.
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
  // Returns before the overlay, notice, clock and GL state are touched.
  if (reading.left) return false;
  // A new context: the overlay's textures went with the old one.
  viewer.overlay.Forget();
  viewer.notice = SceneNotice();
  viewer.notice.lines = reading.notices;
  // The frame clock counts from here, so time spent loading does not advance the animation.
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
  frame.views = viewer.views;
  return frame;
}

namespace {

void CountFrame() {
  const uint32_t now = Milliseconds();
  if (viewer.rateFrames == 0 && viewer.rateSinceMs == 0) viewer.rateSinceMs = now;
  ++viewer.rateFrames;
  const uint32_t spent = now - viewer.rateSinceMs;
  // 30 frames in 500 ms give 30 * 1000.0 / 500 = 60. Waiting for 500 ms also keeps the divisor
  // from being zero.
  if (spent >= 500) {
    viewer.framesPerSecond = viewer.rateFrames * 1000.0 / spent;
    viewer.rateFrames = 0;
    viewer.rateSinceMs = now;
  }
}

}  // namespace

bool DrawFrame() {
  PrepareSceneLook(viewer.scene, viewer.look);
  FrameContext frame = ViewerFrameContext();
  frame.batch = &viewer.faceBatch;
  frame.pacer = &viewer.pacer;
  FrameCounts counts;
  const bool counted = viewer.scene.mode == SceneMode::World;
  if (counted) frame.counts = &counts;
  DrawSceneFrame(viewer.scene, viewer.camera, frame);
  const ObjectLabel label = DrawSceneViews(viewer.scene, viewer.camera, frame);
  CountFrame();
  // A cache made on this frame (lightmaps, smooth normals) may have reached the budget.
  std::vector<std::string> late;
  TellDrawingNotice(viewer.scene, late);
  if (!late.empty()) {
    // A notice without lines is replaced whole, so the late lines inherit nothing from it;
    // otherwise they follow the lines already there.
    if (viewer.notice.lines.empty()) viewer.notice = SceneNotice();
    viewer.notice.lines.insert(viewer.notice.lines.end(), late.begin(), late.end());
  }
  std::vector<PlacedText> placed;
  if (label.shown) placed.push_back(PlacedText{{label.text}, label.x, label.y});
  // Stays empty while F9's line is off, and DrawOverlay then adds no block for it.
  std::string where;
  if (viewer.views.whereAmI)
    where = WhereLine(viewer.scene, LookAtCentre(viewer.scene, viewer.camera), viewer.framesPerSecond,
                      counted ? &counts : nullptr);
  DrawOverlay(where, placed);
  // The picture as the window shows it, read before the swap.
  if (viewer.screenshotWanted) {
    // Cleared first, so one request saves one picture.
    viewer.screenshotWanted = false;
    SaveScreenshot(viewer.fileList[0], viewer.clientWidth, viewer.clientHeight);
  }
  SwapWindowBuffers(viewer.window);
  glFlush();
  return true;
}

void DrawOverlay(const std::string& whereLine, const std::vector<PlacedText>& labels) {
  std::vector<TextBlock> blocks;
  if (!whereLine.empty()) blocks.push_back({whereLine});
  blocks.push_back(viewer.notice.LinesAt(Milliseconds()));
  if (viewer.keyListShown) blocks.push_back(KeyListLines());
  viewer.overlay.Draw(blocks, labels, viewer.clientWidth, viewer.clientHeight);
}
