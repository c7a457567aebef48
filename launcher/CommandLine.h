// What MorvicGUI takes on its command line: an optional game folder and --help.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct LauncherArguments {
  bool help = false;
  // The folder for the path box: absolute, with a final separator, as Browse leaves it.
  std::optional<std::string> gameFolder;
  // Set when the arguments make no sense; the usage follows it.
  std::string error;
};

// The text --help prints.
extern const char* const kLauncherUsage;

// True when any argument asks for the usage; checked before Qt needs a display.
bool AsksForHelp(const std::vector<std::string>& arguments);

// The arguments after the program name, once Qt has taken its own (-platform and
// the like). A relative folder is taken from currentDirectory, since the viewer
// is later started from the launcher's own folder.
LauncherArguments ParseLauncherArguments(const std::vector<std::string>& arguments,
                                         const std::string& currentDirectory);
