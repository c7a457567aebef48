#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "gamedata/files/SaveFile.h"

namespace {

// A name already taken is a leftover of a program that was killed with the same number.
constexpr int Attempts = 100;

std::string LinkTarget(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;  // a link to nothing is replaced by the file
  std::string target = real;
  std::free(real);
  return target;
}

bool Fail(int code, const std::string& temporary, std::string& error) {
  unlink(temporary.c_str());
  error = std::strerror(code);
  return false;
}

}  // namespace

bool SaveFile(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string target = LinkTarget(path);
  struct stat old;
  const bool replacesFile = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  std::string temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < Attempts && descriptor < 0; ++attempt) {
    temporary = SavingName(target, static_cast<unsigned long>(getpid()), attempt);
    descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) {
    error = std::strerror(errno);
    return false;
  }
  // Best effort: a file system without modes keeps its own.
  if (replacesFile && fchmod(descriptor, old.st_mode & 07777) != 0) errno = 0;

  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = write(descriptor, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int code = written < 0 ? errno : EIO;
      close(descriptor);
      return Fail(code, temporary, error);
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  // On disk before the name moves: a crash after the rename finds the new bytes.
  if (fsync(descriptor) != 0) {
    const int code = errno;
    close(descriptor);
    return Fail(code, temporary, error);
  }
  if (close(descriptor) != 0) return Fail(errno, temporary, error);
  if (rename(temporary.c_str(), target.c_str()) != 0) return Fail(errno, temporary, error);
  return true;
}
