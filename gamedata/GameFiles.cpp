#include "gamedata/GameFiles.h"

#include <sys/stat.h>

#include <cstdio>

#include "gamedata/grf/GameArchives.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::optional<std::vector<uint8_t>> ReadGameFile(const std::string& path) {
  std::string native = ResolveGamePath(path);
  struct stat status;
  // What extraction would have put on disk wins over the archives, as in the game.
  if (native.empty() || stat(native.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return GameFolderArchives().Read(path);
  FILE* file = std::fopen(native.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(file) : -1;
  if (size < 0 || static_cast<uint64_t>(size) > MaxGameFileSize || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return std::nullopt;  // a folder, a pipe or something far too large
  }
  bytes.resize(static_cast<size_t>(size));
  size_t got = size > 0 ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
  std::fclose(file);
  bytes.resize(got);
  return bytes;
}

void ForgetGameArchives() { GameFolderArchives().Forget(); }

bool LeavesGameFolder(const std::string& name) {
  if (name.empty()) return false;
  if (IsSeparator(name[0])) return true;
  if (name.size() >= 2 && name[1] == ':') return true;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

std::string ComposeGamePath(const std::string& gameFolder, const std::string& folder, const std::string& name) {
  if (LeavesGameFolder(name)) return std::string();
  std::string path = gameFolder + "\\" + folder + "\\" + name;
  return path.size() <= MaxGamePathLength ? path : std::string();
}
