#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "launcher/UserFolders.h"

std::string UserStateFolder() {
  // The XDG base directories: a relative value is to be ignored.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/morvic";
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') return std::string();
  return std::string(home) + "/.local/state/morvic";
}

bool FolderWritable(const std::string& folder) {
  // Read-only mounts answer EROFS here too.
  return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

bool MakeFolders(const std::string& folder, std::string& error) {
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::strerror(errno);
      return false;
    }
    if (end == std::string::npos) break;
  }
  struct stat made {};
  if (stat(folder.c_str(), &made) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(made.st_mode)) {
    error = std::strerror(ENOTDIR);
    return false;
  }
  return true;
}
