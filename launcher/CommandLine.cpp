#include "launcher/CommandLine.h"

#include <cctype>
#include <filesystem>

#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/GamePaths.h"

const char* const kLauncherUsage =
    "Usage: MorvicGUI [FOLDER]\n"
    "Lists the worlds, grounds and models of a Ragnarok Online game folder and starts\n"
    "the viewer on the one you double-click.\n"
    "\n"
    "  FOLDER   the game folder to show: the one that holds data.grf or the data folder.\n"
    "           Without it, the folder kept in Morvic.ini next to MorvicGUI; the folder\n"
    "           in the path box is kept there when the launcher closes.\n"
    "  --help   show this text\n";

namespace {

bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

// "C:\Games\RO" and "c:/games": a drive path, found through the Wine prefix by the search.
bool IsDrivePath(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string FolderFromArgument(const std::string& argument, const std::string& currentDirectory) {
  std::string folder = argument;
  if (!IsDrivePath(folder) && folder[0] != '/')
    folder = (std::filesystem::path(currentDirectory) / folder).lexically_normal().string();
  if (!EndsWithSeparator(folder)) folder += folder.find('\\') != std::string::npos ? '\\' : '/';
  return folder;
}

}  // namespace

bool AsksForHelp(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") return false;
    if (IsHelp(argument)) return true;
  }
  return false;
}

LauncherArguments ParseLauncherArguments(const std::vector<std::string>& arguments,
                                         const std::string& currentDirectory) {
  LauncherArguments parsed;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && IsHelp(argument)) {
      parsed.help = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      parsed.error = "unknown option " + argument;
      return parsed;
    } else if (argument.empty()) {
      parsed.error = "the game folder is empty";
      return parsed;
    } else if (parsed.gameFolder) {
      parsed.error = "one game folder only, not also " + argument;
      return parsed;
    } else {
      parsed.gameFolder = FolderFromArgument(argument, currentDirectory);
    }
  }
  return parsed;
}
