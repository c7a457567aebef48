// morvic-render started as a user starts it, with no display, for the tools' and the end-to-end tests.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/x11/XHarness.h"

struct RenderRun {
  int exitCode = -1;
  std::string errors;
};

// The tool with no display of any kind: it must choose its off-screen driver
// itself. extraEnvironment is added to that.
inline RenderRun RunRender(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                           const std::vector<std::string>& extraEnvironment = {}) {
  std::vector<std::string> environment = EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  Process render(BinPath("morvic-render"), arguments, workingDirectory, environment);
  RenderRun run;
  if (!render.Wait(120000, run.exitCode)) run.exitCode = -1;
  run.errors = render.ErrorOutput();
  return run;
}

// The demo game folder, as morvic-demo-data writes it.
inline bool WriteDemoFolder(const std::string& folder) {
  std::string command = "'" + BinPath("morvic-demo-data") + "' '" + folder + "' > /dev/null";
  return std::system(command.c_str()) == 0;
}
