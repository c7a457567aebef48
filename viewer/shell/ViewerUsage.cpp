/*
 * Looks for a help request among the arguments and builds the text that answers it, worded for one
 * of two programs.
 */
#include "viewer/shell/ViewerUsage.h"

bool AsksForViewerHelp(int argc, const char* const* argv) {
  // Index 0 is the program's name, so the search starts at 1. Help counts in any position, even
  // after an argument that would be refused.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") return true;
  }
  return false;
}

std::string ViewerUsage(bool cullsInstances) {
  // The same flag picks the sentence on placed models below, so name and description agree.
  const std::string program = cullsInstances ? "Morvic" : "MorvicX";
  return "Usage: " + program + " [--game-look]\n" +
         "Shows the world (.rsw), ground (.gnd) or model (.rsm, .rsm2) file that torlund.arg in\n"
         "the current folder names: its first line is the game folder, its second the file.\n"
         "MorvicGUI writes it and starts the viewer when a file is double-clicked.\n" +
         (cullsInstances ? "Morvic draws the placed models that may be in view (for an average computer).\n"
                         : "MorvicX draws every placed model (for a fast computer).\n") +
         "\n"
         "  --game-look   start with the game's lighting and water on (F4, F5 and F6 switch them)\n"
         "  --help        show this text\n"
         "\n"
         "For scripts/bench.sh: --benchmark-camera EX,EY,EZ,AX,AY,AZ,UX,UY,UZ and\n"
         "--benchmark-seconds S draw from that camera for S seconds and print the frame count.\n";
}
