/*
 * Reads files and makes folders through POSIX calls, handing each path's bytes to the system
 * unchanged. Open checks a descriptor and gives it to the NativeFile, which carries it in its
 * pointer-sized handle until the destructor closes it. Reads name their own offset, so they
 * neither use nor move a file position.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "gamedata/files/NativeFile.h"

namespace {

// Descriptor 0 is a valid one and is stored as a null pointer, so a null handle doesn't mean a
// closed file.
int Descriptor(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }

}  // namespace

NativeStatus StatNative(const std::string& path) {
  NativeStatus result;
  struct stat status;
  // Any failure counts as not existing, a link to nothing and a folder that can't be searched
  // included.
  if (stat(path.c_str(), &status) != 0) return result;
  result.exists = true;
  result.isFile = S_ISREG(status.st_mode);
  result.isFolder = S_ISDIR(status.st_mode);
  result.size = result.isFile ? static_cast<uint64_t>(status.st_size) : 0;
  return result;
}

std::unique_ptr<NativeFile> NativeFile::Open(const std::string& path, std::string& error, std::string* systemReason) {
  int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    const std::string reason = std::strerror(errno);
    error = "cannot be opened: " + reason;
    if (systemReason) *systemReason = reason;
    return nullptr;
  }
  struct stat status;
  // Asking the descriptor rather than the path judges the very file that was opened, even if the
  // name has moved since. Opening a folder read-only succeeds, so folders are turned away here.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    const bool folder = S_ISDIR(status.st_mode);
    close(descriptor);
    error = "is not a file";
    if (systemReason) *systemReason = folder ? std::strerror(EISDIR) : "not a regular file";
    return nullptr;
  }
  return std::unique_ptr<NativeFile>(
      new NativeFile(reinterpret_cast<void*>(static_cast<intptr_t>(descriptor)), static_cast<uint64_t>(status.st_size)));
}

NativeFile::~NativeFile() { close(Descriptor(handle)); }

bool NativeFile::ReadAt(uint64_t offset, uint8_t* out, size_t count, std::string* systemReason) const {
  while (count > 0) {
    // Beyond this limit the cast to off_t below could not hold the offset.
    if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
    // pread may give fewer bytes than asked, so the loop goes on from where it stopped.
    ssize_t got = pread(Descriptor(handle), out, count, static_cast<off_t>(offset));
    if (got <= 0) {
      // A file that shrank while read ends early: no error of the system's.
      if (systemReason) *systemReason = got < 0 ? std::strerror(errno) : "the file ended early";
      return false;
    }
    out += got;
    offset += static_cast<uint64_t>(got);
    count -= static_cast<size_t>(got);
  }
  return true;
}

bool MakeFolder(const std::string& path, std::string& error) {
  if (mkdir(path.c_str(), 0777) == 0) return true;
  // Kept at once, since the stat in StatNative can overwrite errno. EEXIST is also the answer when
  // a plain file has the name, hence the folder test.
  const int made = errno;
  if (made == EEXIST && StatNative(path).isFolder) return true;
  error = std::strerror(made);
  return false;
}

std::FILE* OpenNativeStream(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::optional<std::pair<uint64_t, uint64_t>> FolderIdentity(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  // Inode numbers are unique only within one device, so both are needed.
  return std::make_pair(static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino));
}

std::string RealPath(const std::string& path) {
  // Given nullptr, realpath allocates the result itself, and it has to be freed here.
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return std::string();
  std::string result = real;
  std::free(real);
  return result;
}
