// Finding a file by a Windows-style path on a Linux disk.
#include "gamedata/files/DiskPaths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamedata/files/CurrentDirectory.h"
#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/files/FolderNameIndex.h"

namespace {

bool Exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Wine keeps a link per drive in dosdevices ("c:" leads to ../drive_c); a
// prefix made by hand may have drive_c alone.
std::string WineDrive(char letter) {
  std::string prefix;
  if (const char* wine = std::getenv("WINEPREFIX"); wine && *wine) {
    prefix = wine;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    prefix = std::string(home) + "/.wine";
  } else {
    return std::string();
  }
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  std::string device = prefix + "/dosdevices/" + lower + ":";
  if (IsFolder(device)) return device;
  if (lower == 'c' && IsFolder(prefix + "/drive_c")) return prefix + "/drive_c";
  return std::string();
}

struct SplitPath {
  bool valid = true;
  std::string root;  // "/", a drive's folder, or empty for the current directory
  std::vector<std::string> names;
};

// Either separator separates and repeated ones collapse, as on Windows.
SplitPath Split(const std::string& path) {
  SplitPath split;
  size_t position = 0;
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    split.root = WineDrive(path[0]);
    split.valid = !split.root.empty();
    position = 2;
  } else if (!path.empty() && IsSeparator(path[0])) {
    split.root = "/";
  }
  while (position < path.size()) {
    size_t end = position;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > position) split.names.push_back(path.substr(position, end - position));
    position = end + 1;
  }
  return split;
}

std::string JoinAll(std::string path, const std::vector<std::string>& names, size_t from) {
  for (size_t i = from; i < names.size(); ++i) path = Join(path, names[i]);
  return path;
}

}  // namespace

struct DiskPaths::Kept {
  explicit Kept(NameConverters& converters) : index(converters) {}

  // Follows names from a root, matching each in its folder's listing; with
  // asFarAsItGoes the names past the first miss are appended as they are.
  NameMatch Walk(const std::string& root, const std::vector<std::string>& names, bool asFarAsItGoes);

  FolderNameIndex index;
};

DiskPaths::DiskPaths(NameConverters& converters) : kept(std::make_unique<Kept>(converters)) {}
DiskPaths::~DiskPaths() = default;

void DiskPaths::Forget() { kept->index.Forget(); }

// The part of the path that exists as written is taken as it is.
NameMatch DiskPaths::Kept::Walk(const std::string& root, const std::vector<std::string>& names, bool asFarAsItGoes) {
  std::vector<std::string> prefixes{root};
  for (const std::string& name : names) prefixes.push_back(Join(prefixes.back(), name));
  // The whole path is known to be missing.
  size_t known = names.empty() ? 0 : names.size() - 1;
  struct stat status;
  while (stat(prefixes[known].c_str(), &status) != 0) {
    if (known-- == 0) {
      if (asFarAsItGoes) return {prefixes.back(), false};
      return {};
    }
  }

  NameMatch path{prefixes[known], true};
  for (size_t i = known; i < names.size(); ++i) {
    const std::string& name = names[i];
    std::string next;
    if (name == "." || name == "..") {
      next = name;
    } else {
      NameMatch entry = index.Find(path.name, status, name);
      if (entry.name.empty()) {
        if (asFarAsItGoes) return {JoinAll(path.name, names, i), false};
        return {};
      }
      path.certain = path.certain && entry.certain;
      next = entry.name;
    }
    path.name = Join(path.name, next);
    if (i + 1 < names.size() && stat(path.name.c_str(), &status) != 0) {
      if (asFarAsItGoes) return {JoinAll(path.name, names, i + 1), false};
      return {};
    }
  }
  return path;
}

std::string DiskPaths::Resolve(const std::string& path) {
  SplitPath split = Split(path);
  if (!split.valid || (split.root.empty() && split.names.empty())) return std::string();
  std::string native = split.root;
  for (const std::string& name : split.names) native = Join(native, name);
  if (Exists(native)) return native;

  // Listings are kept by full path, so a relative path is followed from the current directory.
  std::string root = split.root.empty() ? CurrentDirectory() : split.root;
  for (int attempt = 0; attempt < 2; ++attempt) {
    NameMatch found = kept->Walk(root, split.names, false);
    if (found.name.empty() || found.certain || Exists(found.name)) return found.name;
    // A listing still held an entry that has gone since: list afresh once.
    kept->index.Forget();
  }
  return std::string();
}

std::string DiskPaths::NativePath(const std::string& typed) {
  std::string path = typed;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || Exists(path)) return path;
  SplitPath split = Split(typed);
  // A drive Wine doesn't have stays as typed.
  if (!split.valid) return path;
  std::string found = kept->Walk(split.root.empty() ? CurrentDirectory() : split.root, split.names, true).name;
  if (EndsWithSeparator(typed) && (found.empty() || found.back() != '/')) found += '/';
  return found;
}
