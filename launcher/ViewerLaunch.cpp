#include "launcher/ViewerLaunch.h"

#include <vector>

#include "gamedata/files/NativeFile.h"
#include "launcher/LauncherFiles.h"
#include "launcher/ProcessStart.h"

bool LaunchViewer(const LauncherPlaces& places, const std::string& gameFolderText, const std::string& item,
                  const std::string& program, bool gameLook, std::string& error) {
  const std::string programPath = LauncherFile(places.programs, program);
  if (!StatNative(programPath).exists) {
    error = "The viewer program " + programPath + " was not found.";
    return false;
  }
  if (!IsRunnableProgram(programPath)) {
    error = "The viewer program " + programPath + " cannot be run: it is not an executable file.";
    return false;
  }

  const std::string argumentPath = LauncherFile(places.files, kArgumentFileName);
  std::string reason;
  if (!WriteArgumentFile(argumentPath, gameFolderText, item, reason)) {
    error = "Could not write " + argumentPath + ": " + reason;
    return false;
  }

  ProvideBlankPicture(places);
  // The viewer reads torlund.arg from the directory it inherits.
  if (!SetCurrentFolder(places.files, reason)) {
    error = "Could not make " + places.files + " the current folder: " + reason;
    return false;
  }

  std::vector<std::string> arguments;
  if (gameLook) arguments.push_back(kGameLookOption);
  if (!StartDetached(programPath, arguments, places.files, reason)) {
    error = "Could not start " + programPath + ": " + reason;
    return false;
  }
  return true;
}
