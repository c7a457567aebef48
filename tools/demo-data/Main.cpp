// morvic-demo-data <folder>: writes the demo game folder (folder/data/...),
// made here from nothing but code, so Morvic has something to show without
// the game's files.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/demo-data/DemoFolder.h"

namespace {

const char* const Usage =
    "usage: morvic-demo-data FOLDER\n"
    "Writes the demo game folder into FOLDER (FOLDER/data/...): worlds, grounds, models and\n"
    "textures made from code alone, for Morvic to show without the game's files.\n"
    "FOLDER is made when missing; files of the same names in it are replaced.\n"
    "A folder whose name starts with - is given as ./-name.\n"
    "\n"
    "  --help   show this text\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    }
  }
  // An option it does not know is never taken for a folder to write into.
  if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
    if (argc == 2 && argv[1][0] == '-') std::fprintf(stderr, "morvic-demo-data: unknown option %s\n", argv[1]);
    std::fputs(Usage, stderr);
    return 2;
  }
  std::vector<DemoFile> files = MakeDemoFolder();
  std::string error;
  if (!WriteDemoFiles(argv[1], files, error)) {
    std::fprintf(stderr, "morvic-demo-data: %s\n", error.c_str());
    return 1;
  }
  std::printf("morvic-demo-data: wrote %zu files into %s\n", files.size(), argv[1]);
  return 0;
}
