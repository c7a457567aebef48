#include "launcher/LauncherFiles.h"

#include <cstdio>
#include <memory>

#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/files/DiskNames.h"
#include "gamedata/files/NameConverters.h"
#include "gamedata/files/NativeFile.h"
#include "gamedata/files/SaveFile.h"

std::string TrimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string LauncherFile(const std::string& launcherFolder, const std::string& name) {
  if (launcherFolder.empty()) return name;
  if (EndsWithSeparator(launcherFolder)) return launcherFolder + name;
  return launcherFolder + NativeSeparator + name;
}

namespace {

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

}  // namespace

std::optional<std::string> ReadFirstLine(const std::string& path) {
  File file(OpenNativeStream(path, "rb"));
  if (!file) return std::nullopt;
  std::string line;
  int c;
  bool any = false;
  while ((c = std::fgetc(file.get())) != EOF) {
    any = true;
    if (c == '\r' || c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!any) return std::nullopt;
  return FromSystemText(line);
}

bool ReadGameLookSetting(const std::string& path) {
  File file(OpenNativeStream(path, "rb"));
  if (!file) return false;
  int c;
  while ((c = std::fgetc(file.get())) != EOF && c != '\r' && c != '\n') {
  }
  if (c == EOF) return false;
  if (c == '\r') {
    c = std::fgetc(file.get());
    if (c != '\n' && c != EOF) std::ungetc(c, file.get());
  }
  // Only as much of the second line as the setting can be: a long line is not it.
  const std::string wanted = kGameLookLine;
  std::string line;
  while (line.size() <= wanted.size() && (c = std::fgetc(file.get())) != EOF && c != '\r' && c != '\n')
    line += static_cast<char>(c);
  return TrimSpaces(line) == wanted;
}

bool WriteLines(const std::string& path, const std::string* lines, int count, std::string& error) {
  std::string text;
  for (int i = 0; i < count; ++i) text += ToSystemText(lines[i]) + "\r\n";
  return SaveFile(path, text, error);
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
