// A small disk of its own for tests of full and read-only folders: a tmpfs
// mounted on a fresh temporary folder (Linux, as root). Where it can't be
// mounted, Ready() is false and Problem() says why, for the test to skip with.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

class SmallDisk {
 public:
  explicit SmallDisk(size_t bytes = 256 * 1024);
  ~SmallDisk();  // unmounted, and the folder removed
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Ready() const { return mounted; }
  const std::string& Problem() const { return problem; }
  const std::string& Path() const { return folder.Path(); }
  std::string operator/(const std::string& name) const { return folder / name; }
  void Write(const std::string& relative, const std::string& bytes) const { folder.Write(relative, bytes); }
  std::string Read(const std::string& relative) const { return folder.Read(relative); }

  // Takes all the space left with one file ("filler"), so the next write finds none.
  bool Fill() const;
  // Mounted again read-only: what it holds stays, nothing more can be written.
  bool MakeReadOnly();
  // The names in the folder, sorted (to see that no temporary file was left).
  std::vector<std::string> Names() const;

 private:
  TempDir folder;
  size_t size;
  bool mounted = false;
  std::string problem;
};
