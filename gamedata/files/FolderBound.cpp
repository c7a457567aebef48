/*
 * Tells whether a native path written below a folder leads, once links are followed, outside that
 * folder's real target. The constructor keeps the folder twice, as written and as RealPath gives
 * it, both put in one form by AbsoluteNativePath. Leaves holds the written path against the first
 * and the real path against the second. LiesIn compares text alone, so both of its sides must have
 * that form.
 */
#include "gamedata/files/FolderBound.h"

#include <cctype>
#include <vector>

#include "gamedata/files/CurrentDirectory.h"
#include "gamedata/files/DiskNames.h"
#include "gamedata/files/NativeFile.h"

namespace {

#ifdef _WIN32
bool HasDrive(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}
bool SameLetters(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}
#else
bool SameLetters(char a, char b) { return a == b; }
#endif

// The root a path starts from ("/", "C:\", "\\server\"), and the position after it.
size_t RootLength(const std::string& path) {
#ifdef _WIN32
  if (path.size() >= 2 && IsNativeSeparator(path[0]) && IsNativeSeparator(path[1])) return 2;
  if (HasDrive(path)) return path.size() > 2 && IsNativeSeparator(path[2]) ? 3 : 0;
  return 0;
#else
  return !path.empty() && path[0] == '/' ? 1 : 0;
#endif
}

}  // namespace

std::string AbsoluteNativePath(const std::string& native) {
  std::string path = native;
  if (RootLength(path) == 0) {
    const std::string current = CurrentDirectory();
#ifdef _WIN32
    // "\x" lies on the current drive.
    if (!path.empty() && IsNativeSeparator(path[0]) && HasDrive(current)) path = current.substr(0, 2) + path;
    else path = current + NativeSeparator + path;
#else
    path = current + NativeSeparator + path;
#endif
  }
  const size_t root = RootLength(path);
  std::string result = path.substr(0, root);
  for (char& c : result)
    if (IsNativeSeparator(c)) c = NativeSeparator;
  size_t position = root;
  // Repeated and final separators give empty names, which are dropped along with ".": on Linux,
  // "a//./b/" in "/home/u" becomes "/home/u/a/b".
  while (position < path.size()) {
    size_t end = position;
    while (end < path.size() && !IsNativeSeparator(path[end])) ++end;
    const std::string name = path.substr(position, end - position);
    if (!name.empty() && name != ".") {
      if (!result.empty() && result.back() != NativeSeparator) result += NativeSeparator;
      result += name;
    }
    position = end + 1;
  }
  return result;
}

// On Linux "/game" holds "/game" and "/game/data" but not "/game2", where the character after the
// shared part is no separator.
bool LiesIn(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.size() < folder.size()) return false;
  for (size_t i = 0; i < folder.size(); ++i)
    if (!SameLetters(path[i], folder[i])) return false;
  // A root ends with its separator already; any other folder needs one next.
  return path.size() == folder.size() || folder.back() == NativeSeparator || path[folder.size()] == NativeSeparator;
}

FolderBound::FolderBound(const std::string& nativeFolder) {
  if (nativeFolder.empty()) return;
  std::string real = RealPath(nativeFolder);
  // Both fields stay empty, so Set() is false and Leaves answers false for every path.
  if (real.empty()) return;
  folder = AbsoluteNativePath(nativeFolder);
  target = AbsoluteNativePath(real);
}

bool FolderBound::Leaves(const std::string& native) const {
  // A path written elsewhere is not judged, wherever its links lead.
  if (folder.empty() || !LiesIn(AbsoluteNativePath(native), folder)) return false;
  const std::string real = RealPath(native);
  return !real.empty() && !LiesIn(AbsoluteNativePath(real), target);
}
