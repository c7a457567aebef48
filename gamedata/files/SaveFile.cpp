/*
 * Builds temporary names: a.ini, process 42, gives a.ini.42.tmp, then a.ini.42-1.tmp.
 */
#include "gamedata/files/SaveFile.h"

std::string SavingName(const std::string& path, unsigned long process, int attempt) {
  std::string name = path + "." + std::to_string(process);
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name + ".tmp";
}
