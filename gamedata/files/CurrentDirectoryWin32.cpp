#include <windows.h>

#include <string>

#include "gamedata/files/CurrentDirectory.h"
#include "gamedata/files/WideText.h"

std::string CurrentDirectory() {
  DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length == 0) return ".";
  std::wstring buffer(length, L'\0');
  length = GetCurrentDirectoryW(length, buffer.data());
  buffer.resize(length);
  std::string path = Utf8FromWide(buffer);
  // "C:\" keeps its separator: "C:" alone would mean the drive's own current folder.
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}
