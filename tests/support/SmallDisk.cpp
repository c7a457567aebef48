#include "tests/support/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::string Options(size_t size) { return "size=" + std::to_string(size) + ",mode=0755"; }

}  // namespace

SmallDisk::SmallDisk(size_t bytes) : size(bytes) {
  if (mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, Options(size).c_str()) != 0) {
    problem = std::string("a small tmpfs can't be mounted here (it needs root): ") + std::strerror(errno);
    return;
  }
  mounted = true;
}

SmallDisk::~SmallDisk() {
  if (mounted) umount2(folder.Path().c_str(), MNT_DETACH);
}

bool SmallDisk::Fill() const {
  int descriptor = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  std::vector<char> block(4096, 'x');
  for (size_t written = 0; written <= size;) {
    ssize_t got = write(descriptor, block.data(), block.size());
    if (got <= 0) break;
    written += static_cast<size_t>(got);
  }
  // Whatever part of a page is left, byte by byte.
  while (write(descriptor, block.data(), 1) == 1) {
  }
  const bool full = errno == ENOSPC;
  close(descriptor);
  return full;
}

bool SmallDisk::MakeReadOnly() {
  return mounted && mount("tmpfs", folder.Path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, Options(size).c_str()) == 0;
}

std::vector<std::string> SmallDisk::Names() const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path(), error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
