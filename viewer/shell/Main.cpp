// The viewer program. What it shows comes from torlund.arg; the one option,
// --game-look, starts it with the game's lighting and water on; --help says so.
#include <cstdio>
#include <string>

#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerUsage.h"

int main(int argc, char** argv) {
  // Before the display is looked for: the usage needs none.
  if (AsksForViewerHelp(argc, argv)) {
    std::fputs(ViewerUsage(MORVIC_CULL_INSTANCES != 0).c_str(), stdout);
    return 0;
  }
  std::string problem;
  if (!ReadViewerOptions(argc, argv, problem)) {
    std::fprintf(stderr, "Morvic: %s\n", problem.c_str());
    return 2;
  }
  return RunViewer();
}
