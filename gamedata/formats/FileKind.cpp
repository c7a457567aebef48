/*
 * Sorts names by their last three characters, with no dot needed: "abcgnd" is ground. The name
 * must not be null.
 */
#include "gamedata/formats/FileKind.h"

#include <cstring>

FileKind FileKindFromName(const char* name) {
  size_t length = std::strlen(name);
  if (length < 3) return FileKind::Model;
  const char* ending = name + length - 3;
  if (std::strcmp(ending, "gnd") == 0 || std::strcmp(ending, "GND") == 0) return FileKind::Ground;
  if (std::strcmp(ending, "rsw") == 0 || std::strcmp(ending, "RSW") == 0) return FileKind::World;
  return FileKind::Model;
}
