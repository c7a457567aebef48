// Finding a file by a Windows-style path on Windows itself: the file system
// ignores letter case, so what is left is the charset of each name.
#include "gamedata/files/DiskPaths.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/files/CurrentDirectory.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/files/NameConverters.h"
#include "gamedata/files/Utf8.h"
#include "gamedata/files/WideText.h"

namespace {

bool Exists(const std::string& path) { return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

struct SplitPath {
  std::string root;  // "C:\", "\\server\share\", "\" or empty for the current directory
  std::vector<std::string> names;
};

SplitPath Split(const std::string& path) {
  SplitPath split;
  size_t position = 0;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    // A share: its server and share names are the root.
    size_t end = 2;
    for (int part = 0; part < 2; ++part) {
      while (end < path.size() && !IsSeparator(path[end])) ++end;
      if (part == 0 && end < path.size()) ++end;
    }
    split.root = path.substr(0, end) + "\\";
    position = end;
  } else if (path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
    split.root = path.substr(0, 2) + "\\";
    position = 2;
  } else if (!path.empty() && IsSeparator(path[0])) {
    split.root = "\\";
  }
  while (position < path.size()) {
    size_t end = position;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > position) split.names.push_back(path.substr(position, end - position));
    position = end + 1;
  }
  return split;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}

// The texts a name may stand for, likeliest first: UTF-8 (a folder the user
// typed or picked), the CP949 bytes the game's files hold, then the system's
// code page, as the game itself would open the bytes.
std::vector<std::string> Readings(NameConverters& converters, const std::string& name) {
  if (IsAscii(name)) return {name};
  std::vector<std::string> readings;
  if (IsUtf8(name)) readings.push_back(name);
  if (std::optional<std::string> korean = converters.Convert(name, "CP949", "UTF-8", OnBadByte::Fail))
    readings.push_back(*korean);
  std::string system = FromSystemText(name);
  if (system != name) readings.push_back(system);
  return readings;
}

}  // namespace

struct DiskPaths::Kept {
  explicit Kept(NameConverters& convertersIn) : converters(convertersIn) {}

  // Follows names from a root, each in the first reading that exists; with
  // asFarAsItGoes the names past the first miss are appended in their first reading.
  std::string Walk(const SplitPath& split, bool asFarAsItGoes) {
    std::string path = split.root.empty() ? CurrentDirectory() : split.root;
    bool missing = false;
    for (const std::string& name : split.names) {
      std::vector<std::string> readings = Readings(converters, name);
      std::string next;
      if (!missing) {
        for (const std::string& reading : readings) {
          if (Exists(Join(path, reading))) {
            next = reading;
            break;
          }
        }
      }
      if (next.empty()) {
        if (!asFarAsItGoes || readings.empty()) return std::string();
        missing = true;
        next = readings.front();
      }
      path = Join(path, next);
    }
    return path;
  }

  NameConverters& converters;
};

DiskPaths::DiskPaths(NameConverters& converters) : kept(std::make_unique<Kept>(converters)) {}
DiskPaths::~DiskPaths() = default;

// Nothing is listed to find a name: the system matches case itself.
void DiskPaths::Forget() {}

std::string DiskPaths::Resolve(const std::string& path) {
  SplitPath split = Split(path);
  if (split.root.empty() && split.names.empty()) return std::string();
  if (IsAscii(path)) {
    std::string native = split.root;
    for (const std::string& name : split.names) native = Join(native, name);
    if (split.root.empty()) native = Join(CurrentDirectory(), native);
    return Exists(native) ? native : std::string();
  }
  return kept->Walk(split, false);
}

std::string DiskPaths::NativePath(const std::string& typed) {
  if (typed.empty()) return typed;
  SplitPath split = Split(typed);
  std::string found = kept->Walk(split, true);
  if (split.names.empty()) found = split.root.empty() ? CurrentDirectory() : split.root;
  if (IsSeparator(typed.back()) && (found.empty() || !IsSeparator(found.back()))) found += '\\';
  return found;
}
