#include "gamedata/files/DiskFolders.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

FolderListing ListDiskFolder(const std::string& nativeFolder) {
  FolderListing listing;
  fs::directory_iterator it(nativeFolder, listing.error);
  if (listing.error) return listing;
  for (; it != fs::directory_iterator(); it.increment(listing.error)) {
    const fs::directory_entry& entry = *it;
    FolderEntry item;
    item.name = entry.path().filename().string();
    if (item.name.empty() || item.name[0] == '.') continue;
    item.isFolder = entry.is_directory(item.error);
    listing.entries.push_back(std::move(item));
  }
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return ListedBefore(a.name, b.name); });
  return listing;
}

bool ListedBefore(const std::string& x, const std::string& y) {
  const size_t common = std::min(x.size(), y.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char cx = static_cast<unsigned char>(UpperAscii(x[i]));
    const unsigned char cy = static_cast<unsigned char>(UpperAscii(y[i]));
    if (cx != cy) return cx < cy;
  }
  if (x.size() != y.size()) return x.size() < y.size();
  return x < y;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // Greedy matching with one back-track point per "*": linear in practice and
  // never recursive, whatever the pattern.
  size_t n = 0, p = 0;
  size_t starAt = std::string::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool IsNotFound(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

bool EndsWithSeparator(const std::string& path) { return !path.empty() && (path.back() == '/' || path.back() == '\\'); }
