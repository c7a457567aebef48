#include "viewer/shell/Viewer.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "gamedata/GameFiles.h"
#include "viewer/shell/ArgumentFile.h"
#include "viewer/shell/HomeView.h"
#include "viewer/shell/LoadPoll.h"
#include "viewer/shell/ViewerFrame.h"
#include "viewer/shell/ViewerState.h"
#include "viewer/shell/ViewerWindow.h"

namespace {

void PlaceCamera() {
  if (viewer.benchmark.camera) {
    const BenchmarkRun& run = viewer.benchmark;
    viewer.camera.Position(run.eye[0], run.eye[1], run.eye[2], run.at[0], run.at[1], run.at[2], run.up[0], run.up[1],
                           run.up[2]);
    return;
  }
  viewer.camera.Position(0, 0, 1, 0, 0, 0, 0, 1, 0);
}

// True when the key was pressed since the loop last acted on it; one key-down acts
// once, however short the press was.
bool TakeKey(int virtualKey) {
  const bool tapped = TakeTap(viewer.keyTaps, virtualKey);
  if (!tapped && !viewer.keys[virtualKey]) return false;
  viewer.keys[virtualKey] = false;
  return true;
}

// A map without its GAT says why in the notice line, and the key does nothing else.
void ToggleWalkableCells() {
  const Scene& scene = viewer.scene;
  if (scene.mode != SceneMode::World && scene.mode != SceneMode::Ground) return;
  if (scene.gat.cells.empty()) {
    viewer.notice = SceneNotice();
    viewer.notice.lines = {scene.gatProblem.empty() ? ReadableName(scene.fileName) + " has no GAT file"
                                                    : scene.gatProblem};
    return;
  }
  viewer.views.cells = !viewer.views.cells;
}

}  // namespace

int RunMainLoop() {
  bool finished = false;
  for (;;) {
    WindowMessage message;
    if (PeekWindowMessage(message)) {
      if (message.kind == MessageKind::Quit) return static_cast<int>(message.param1);
      DispatchWindowMessage(message);
      continue;
    }

    if (viewer.active) {
      if (EscapePressed()) {
        finished = true;  // Escape is never cleared
      } else {
        viewer.camera.Update(viewer.hasFocus);
        DrawFrame();
        if (BenchmarkFrameDrawn(viewer.benchmark, Milliseconds())) return 0;
      }
    }
    if (TakeKey(Vk::F1)) {
      CloseViewerWindow();
      viewer.fullscreen = !viewer.fullscreen;
      if (!OpenViewerWindow("Kelo's OpenGL Framework", 800, 600, 32, viewer.fullscreen)) return 0;
      viewer.camera.RecentreCursor();
    }
    if (TakeKey(Vk::F2)) {
      viewer.fogOn = !viewer.fogOn;
      if (viewer.fogOn) glEnable(GL_FOG);
      else glDisable(GL_FOG);
    }
    // The main keyboard's = (+) and - do what the keypad's do: a laptop has no keypad.
    if (TakeKey(Vk::Add)) viewer.fogDensity += 0.0001f;
    if (TakeKey(Vk::OemPlus)) viewer.fogDensity += 0.0001f;
    if (TakeKey(Vk::Subtract)) viewer.fogDensity -= 0.0001f;
    if (TakeKey(Vk::OemMinus)) viewer.fogDensity -= 0.0001f;
    if (TakeKey(Vk::F3)) {
      PlaceCamera();
      viewer.camera.RecentreCursor();
    }
    if (TakeKey(Vk::F4)) viewer.look.lightmaps = !viewer.look.lightmaps;
    if (TakeKey(Vk::F5)) viewer.look.sunLight = !viewer.look.sunLight;
    if (TakeKey(Vk::F6)) viewer.look.water = !viewer.look.water;
    if (TakeKey(Vk::F7)) ToggleWalkableCells();
    if (TakeKey(Vk::F8)) viewer.views.objects = NextObjectsView(viewer.views.objects);
    if (TakeKey(Vk::F9)) viewer.views.whereAmI = !viewer.views.whereAmI;
    if (TakeKey(Vk::Home)) {
      PlaceCameraHome();
      viewer.camera.RecentreCursor();
    }
    if (TakeKey('H')) viewer.keyListShown = !viewer.keyListShown;
    // Saved from the next frame, read back before its swap.
    if (TakeKey(Vk::F12)) viewer.screenshotWanted = true;
    if (finished) return 0;
  }
}

bool ReadViewerOptions(int argc, const char* const* argv, std::string& problem) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--game-look") {
      viewer.look = GameLook::AllOn();
    } else if (ReadBenchmarkOption(option, i + 1 < argc ? argv[i + 1] : nullptr, viewer.benchmark, problem)) {
      if (!problem.empty()) return false;
      ++i;
    } else {
      problem = "unknown option " + option + " (the viewer takes --game-look, or nothing)";
      return false;
    }
  }
  return true;
}

int RunViewer() {
  // Without a display the scene would load and draw where nobody sees it.
  std::string problem;
  if (!OpenDisplay(problem)) {
    std::fprintf(stderr, "Morvic: %s\n", problem.c_str());
    return 1;
  }
  if (!ReadArgumentFile()) return 0;
  if (!OpenViewerWindow("MORVIC", 800, 600, 32, viewer.fullscreen)) return 0;
  PlaceCamera();
  viewer.camera.RecentreCursor();
  int exitCode = RunMainLoop();
  CloseViewerWindow();
  return exitCode;
}
