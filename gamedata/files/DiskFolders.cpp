#include "gamedata/files/DiskFolders.h"

#include <algorithm>
namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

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
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) return true;
#ifdef _WIN32
  // The system's own codes: file not found, path not found, not a folder.
  if (error.category() == std::system_category())
    return error.value() == 2 || error.value() == 3 || error.value() == 267;
#endif
  return false;
}
