// The viewer program. What it shows comes from torlund.arg; the one option,
// --game-look, starts it with the game's lighting and water on.
#include <cstdio>
#include <string>

#include "viewer/shell/Viewer.h"

int main(int argc, char** argv) {
  std::string problem;
  if (!ReadViewerOptions(argc, argv, problem)) {
    std::fprintf(stderr, "Morvic: %s\n", problem.c_str());
    return 2;
  }
  return RunViewer();
}
