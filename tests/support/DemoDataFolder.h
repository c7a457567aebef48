// The demo game folder as the generator writes it, for the tests that check it.
#pragma once

#include <cstdlib>
#include <string>

// Runs morvic-demo-data from the build's output folder; true when it succeeded.
inline bool RunDemoDataTool(const std::string& folder) {
  std::string command = std::string("'") + MORVIC_BIN_DIR + "/morvic-demo-data' '" + folder + "' > /dev/null";
  return std::system(command.c_str()) == 0;
}
