// Files of this system's disk by native path: on Linux the path's bytes as they
// are; on Windows the path in UTF-8, opened through the wide-character API so
// that any name the disk holds can be opened whatever the system's code page.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct NativeStatus {
  bool exists = false;
  bool isFile = false;    // a regular file: never a pipe or a device, which could block or never end
  bool isFolder = false;  // follows links, as the user sees the tree
  uint64_t size = 0;
};

NativeStatus StatNative(const std::string& path);

// A file opened for reading at any offset; closed with the object.
class NativeFile {
 public:
  // Nothing, with the reason in error, when it can't be opened or is not a regular file;
  // systemReason (when given) gets the system's own words alone ("Permission denied").
  static std::unique_ptr<NativeFile> Open(const std::string& path, std::string& error,
                                          std::string* systemReason = nullptr);
  ~NativeFile();
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  uint64_t Size() const { return size; }
  // Exactly count bytes at offset, or false (systemReason, when given, says why in the system's words).
  bool ReadAt(uint64_t offset, uint8_t* out, size_t count, std::string* systemReason = nullptr) const;

 private:
  NativeFile(void* handleIn, uint64_t sizeIn) : handle(handleIn), size(sizeIn) {}
  void* handle;  // the descriptor on Linux, the file handle on Windows
  uint64_t size;
};

// Makes a folder; true when it is there afterwards (made now or before), else
// false with the system's reason in error.
bool MakeFolder(const std::string& path, std::string& error);

// A stream as fopen gives it (for the small files the programs read back;
// they write theirs through SaveFile).
std::FILE* OpenNativeStream(const std::string& path, const char* mode);

// The absolute path of what a path names once every symbolic link on its way is
// followed (a junction too, on Windows); empty when it names nothing.
std::string RealPath(const std::string& path);

// What tells folders apart however they are reached (device and inode, volume
// and file index); nothing when the folder can't be asked.
std::optional<std::pair<uint64_t, uint64_t>> FolderIdentity(const std::string& path);
