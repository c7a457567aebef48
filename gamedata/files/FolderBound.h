// A game folder as a boundary: a path below it (as written, once resolved) may
// lead, through symbolic links, anywhere on the disk; only what stays inside the
// folder's own target is let through. A game folder that is itself a link, and
// links that stay inside it, are fine.
#pragma once

#include <string>

class FolderBound {
 public:
  // No folder: nothing is held back.
  FolderBound() = default;
  // The game folder as a native path (resolved); one that names nothing holds nothing back.
  explicit FolderBound(const std::string& nativeFolder);

  bool Set() const { return !folder.empty(); }
  // True for a native path written below the folder whose target, once found,
  // lies outside it. A target that can't be found (missing, a loop of links) is
  // for the caller's own opening or listing to report.
  bool Leaves(const std::string& native) const;

 private:
  std::string folder;  // as written, made absolute, with one separator between names and none at the end
  std::string target;  // the folder with every link followed
};

// A native path made absolute from the current directory, with "." names and
// repeated separators dropped and no separator at the end. ".." is kept: what it
// leads to is for the file system to say.
std::string AbsoluteNativePath(const std::string& native);
// True when path is folder itself or lies below it (both as AbsoluteNativePath
// gives them; letter case counts on Linux only).
bool LiesIn(const std::string& path, const std::string& folder);
