// What reading a game folder's archives needs of the disk: the native path a
// Windows-style path names, and a file opened by its native path. DiskPaths is
// the disk's own; the archives know nothing else of where files come from.
#pragma once

#include <memory>
#include <string>

#include "gamedata/files/NativeFile.h"

class DiskAccess {
 public:
  // The file or folder a path names, or empty when it names nothing.
  virtual std::string Resolve(const std::string& path) = 0;
  // The file, or null with the reason in error.
  virtual std::unique_ptr<NativeFile> Open(const std::string& nativePath, std::string& error) = 0;

 protected:
  ~DiskAccess() = default;
};
