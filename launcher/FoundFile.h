// A file the launcher's search found, as its list holds it.
#pragma once

#include <string>

struct FoundFile {
  // The path below the game folder that torlund.arg names ("data/x.rsw" on Linux,
  // "data\x.rsw" on Windows): the viewer opens it by this text.
  std::string item;
  // The text the list shows, where it reads otherwise than item (a Korean name a
  // Windows disk keeps as mojibake); empty when the list shows item itself.
  std::string shown;

  const std::string& Text() const { return shown.empty() ? item : shown; }
};
