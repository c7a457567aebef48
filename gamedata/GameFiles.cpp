#include "gamedata/GameFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

GameFiles::GameFiles() : listings(converters), archives(*this) {}

std::optional<std::vector<uint8_t>> GameFiles::Read(const std::string& path) {
  std::string native = Resolve(path);
  struct stat status;
  // What extraction would have put on disk wins over the archives, as in the game.
  if (native.empty() || stat(native.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return archives.Read(path);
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

FolderListing GameFiles::ListFolder(const std::string& folder) {
  // An empty folder text means the current directory, as a bare pattern does.
  std::string native = NativePath(folder);
  FolderListing listing = ListDiskFolder(native.empty() ? "." : native);
  // Files and folders of the same name are both listed, as on disk.
  std::set<std::pair<bool, std::string>> keys;
  for (FolderEntry& entry : listing.entries) {
    entry.text = DisplayName(converters, entry.name);
    keys.emplace(entry.isFolder, FoldAsciiCase(entry.text));
  }
  const size_t onDisk = listing.entries.size();
  for (GrfArchive::Child& child : archives.List(folder)) {
    if (child.name.empty() || child.name[0] == '.') continue;  // hidden, as on disk
    if (!keys.emplace(child.isFolder, FoldAsciiCase(child.name)).second) continue;
    FolderEntry entry;
    entry.text = child.name;
    entry.name = std::move(child.name);
    entry.isFolder = child.isFolder;
    listing.entries.push_back(std::move(entry));
  }
  if (listing.entries.size() != onDisk)
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return ListedBefore(a.name, b.name); });
  return listing;
}

std::vector<FolderEntry> GameFiles::ListFiles(const std::string& folder, const std::string& pattern,
                                              std::error_code& error) {
  FolderListing listing = ListFolder(folder);
  error = listing.error;
  std::vector<FolderEntry> files;
  for (FolderEntry& entry : listing.entries)
    if (!entry.error && !entry.isFolder && MatchesPattern(entry.name, pattern)) files.push_back(std::move(entry));
  return files;
}

void GameFiles::ReportArchiveDamage(std::function<void(const std::string& message)> report) {
  archives.SetReport(std::move(report));
}

std::optional<std::vector<uint8_t>> ReadGameFile(const std::string& path) { return GameFiles().Read(path); }

std::string ResolveGamePath(const std::string& path) { return GameFiles().Resolve(path); }

std::string ReadableName(const std::string& name) {
  NameConverters converters;
  return ReadableName(converters, name);
}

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
