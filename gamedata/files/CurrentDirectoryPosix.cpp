/*
 * Asks getcwd with a buffer doubled from 4096 bytes up to 1 MiB, and gives "." if that still
 * fails.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "gamedata/files/CurrentDirectory.h"

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (buffer.size() >= (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
  std::string path(buffer.data());
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}
