#include "launcher/LauncherFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

std::string TrimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string LauncherFile(const std::string& launcherFolder, const std::string& name) {
  if (launcherFolder.empty()) return name;
  if (launcherFolder.back() == '/') return launcherFolder + name;
  return launcherFolder + "/" + name;
}

std::optional<std::string> ReadFirstLine(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string line;
  char c;
  bool any = false;
  while (file.get(c)) {
    any = true;
    if (c == '\r' || c == '\n') break;
    line += c;
  }
  if (!any) return std::nullopt;
  return line;
}

bool ReadGameLookSetting(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  char c;
  while (file.get(c) && c != '\r' && c != '\n') {
  }
  if (!file) return false;
  if (c == '\r' && file.peek() == '\n') file.get(c);
  // Only as much of the second line as the setting can be: a long line is not it.
  const std::string wanted = kGameLookLine;
  std::string line;
  while (line.size() <= wanted.size() && file.get(c) && c != '\r' && c != '\n') line += c;
  return TrimSpaces(line) == wanted;
}

bool WriteLines(const std::string& path, const std::string* lines, int count, std::string& error) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  errno = 0;
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const std::string line = lines[i] + "\r\n";
    if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size()) {
      error = std::strerror(errno);
      return false;
    }
  }
  // Closing flushes: a full disk shows up here.
  if (std::fclose(file.release()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

bool WriteArgumentFile(const std::string& path, const std::string& gameFolderText,
                       const std::string& item, std::string& error) {
  const std::string folder = TrimSpaces(gameFolderText);
  const std::string lines[] = {folder, folder + item};
  return WriteLines(path, lines, 2, error);
}

bool WriteSettingsFile(const std::string& path, const std::string& gameFolderText, bool gameLook,
                       std::string& error) {
  const std::string lines[] = {TrimSpaces(gameFolderText), kGameLookLine};
  return WriteLines(path, lines, gameLook ? 2 : 1, error);
}
