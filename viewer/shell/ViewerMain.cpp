/*
 * Answers a help request or refuses bad options first, and starts the viewer only when neither
 * ended the run.
 */
#include "viewer/shell/ViewerMain.h"

#include <cstdio>
#include <string>

#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerState.h"
#include "viewer/shell/ViewerUsage.h"

int ViewerMain(int argc, char** argv, InstanceCulling culling) {
  // Before the display is looked for: the usage needs none.
  if (AsksForViewerHelp(argc, argv)) {
    std::fputs(ViewerUsage(culling == InstanceCulling::InView).c_str(), stdout);
    return 0;
  }
  std::string problem;
  if (!ReadViewerOptions(argc, argv, problem)) {
    std::fprintf(stderr, "Morvic: %s\n", problem.c_str());
    return 2;
  }
  // Stored before RunViewer, because ViewerFrameContext builds every frame's context from it.
  viewer.culling = culling;
  return RunViewer();
}
