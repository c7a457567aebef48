// Windows-style paths, as the game's files and the user write them, turned into
// paths of this system's disk, with what that keeps between calls.
//
// Linux (DiskPathsPosix.cpp): "\" and "/" separate; each missing name is matched
// against its folder's listing with ASCII case folded and in every form
// NameForms knows (CP949 bytes, their UTF-8 text, CP1252/Latin-1/GBK readings,
// mojibake, the launcher's DisplayName); "C:\..." leads into the Wine prefix
// ($WINEPREFIX, else ~/.wine).
// Windows (DiskPathsWin32.cpp): the file system ignores case itself; each name
// with bytes of 0x80 or more is taken as UTF-8 text when it is that, else as
// the CP949 bytes the game's files hold, else in the system's code page.
// Native paths come back in UTF-8 there (gamedata/files/WideText.h).
#pragma once

#include <memory>
#include <string>

#include "gamedata/files/DiskAccess.h"

class NameConverters;

class DiskPaths final : public DiskAccess {
 public:
  explicit DiskPaths(NameConverters& converters);
  ~DiskPaths();
  DiskPaths(const DiskPaths&) = delete;
  DiskPaths& operator=(const DiskPaths&) = delete;

  // The file or folder a path names, or empty when it names nothing. A relative
  // path starts at the current directory.
  std::string Resolve(const std::string& path) override;
  // The native file itself.
  std::unique_ptr<NativeFile> Open(const std::string& nativePath, std::string& error) override {
    return NativeFile::Open(nativePath, error);
  }
  // A path as typed, matched as Resolve matches it as far as it exists, the rest
  // kept as typed, a final separator kept.
  std::string NativePath(const std::string& typed);
  // Drops the folder listings kept.
  void Forget();

 private:
  struct Kept;
  std::unique_ptr<Kept> kept;
};
