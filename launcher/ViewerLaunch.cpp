#include "launcher/ViewerLaunch.h"

#include <vector>

#include "gamedata/files/NativeFile.h"
#include "launcher/LauncherFiles.h"
#include "launcher/ProcessStart.h"

bool LaunchViewer(const std::string& launcherFolder, const std::string& gameFolderText, const std::string& item,
                  const std::string& program, bool gameLook, std::string& error) {
  const std::string programPath = LauncherFile(launcherFolder, program);
  if (!StatNative(programPath).exists) {
    error = "The viewer program " + programPath + " was not found.";
    return false;
  }
  if (!IsRunnableProgram(programPath)) {
    error = "The viewer program " + programPath + " cannot be run: it is not an executable file.";
    return false;
  }

  const std::string argumentPath = LauncherFile(launcherFolder, kArgumentFileName);
  std::string reason;
  if (!WriteArgumentFile(argumentPath, gameFolderText, item, reason)) {
    error = "Could not write " + argumentPath + ": " + reason;
    return false;
  }

  // The viewer reads torlund.arg from the directory it inherits.
  if (!SetCurrentFolder(launcherFolder)) {
    error = "Could not make " + launcherFolder + " the current folder.";
    return false;
  }

  std::vector<std::string> arguments;
  if (gameLook) arguments.push_back(kGameLookOption);
  if (!StartDetached(programPath, arguments, launcherFolder, reason)) {
    error = "Could not start " + programPath + ": " + reason;
    return false;
  }
  return true;
}
