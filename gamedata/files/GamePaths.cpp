/*
 * Splits Windows-style paths at their "data" folders and joins names below a game folder, working
 * on the text alone without asking the disk. ComposeGamePath puts each name through
 * LeavesGameFolder before joining it, and callers must take an empty result as a refusal.
 */
#include "gamedata/files/GamePaths.h"

#include <algorithm>
#include <cctype>

#include "gamedata/GameLimits.h"

namespace {

bool IsDataFolder(const std::string& path, size_t start, size_t end) {
  static const char Data[] = "data";
  // sizeof counts the closing zero too, hence the 1 taken off: the name must have 4 characters.
  if (end - start != sizeof Data - 1) return false;
  for (size_t i = 0; i < sizeof Data - 1; ++i)
    if (std::tolower(static_cast<unsigned char>(path[start + i])) != Data[i]) return false;
  return true;
}

}  // namespace

bool EndsWithSeparator(const std::string& path) { return !path.empty() && IsSeparator(path.back()); }

std::vector<std::pair<std::string, std::string>> SplitAtDataFolder(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> splits;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    // A "data" folder, with a name below it.
    if (end < path.size() && IsDataFolder(path, start, end)) {
      size_t folderEnd = start;
      while (folderEnd > 0 && IsSeparator(path[folderEnd - 1])) --folderEnd;
      // "\data\..." lies in the root; "data\..." in the current directory (an empty folder).
      std::string folder = folderEnd == 0 && start > 0 ? path.substr(0, 1) : path.substr(0, folderEnd);
      splits.emplace_back(folder, path.substr(start));
    }
    start = end + 1;
  }
  // Splits are found from left to right but wanted nearest first: "C:\data\RO\data\x.bmp" gives
  // "C:\data\RO" and then "C:".
  std::reverse(splits.begin(), splits.end());
  return splits;
}

bool LeavesGameFolder(const std::string& name) {
  if (name.empty()) return false;
  if (IsSeparator(name[0])) return true;
  if (name.size() >= 2 && name[1] == ':') return true;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    // Only a whole segment counts: "a\..\b" is refused, "a..b" is not.
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

std::string ComposeGamePath(const std::string& gameFolder, const std::string& folder, const std::string& name) {
  if (LeavesGameFolder(name)) return std::string();
  std::string path = gameFolder + "\\" + folder + "\\" + name;
  // The limit covers the whole path, game folder included, and a path of exactly that length still
  // passes.
  return path.size() <= MaxGamePathLength ? path : std::string();
}
