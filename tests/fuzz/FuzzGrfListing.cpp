// Any bytes as the data.grf of a game folder, listed as the launcher lists it:
// every folder the archive holds is walked (with a stack of the walk's own, as
// the launcher walks), no folder shows a name twice, and each file it shows
// either opens by the path the launcher would hand the viewer, is refused with
// a message, or is one the archive holds encrypted in a way we can't read.
// Links the game-data library alone.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/GameFiles.h"
#include "tests/fuzz/GrfFuzzInput.h"

namespace {

// The game folder every input is written into, made once for the run.
class FuzzGameFolder {
 public:
  FuzzGameFolder() {
    char pattern[] = "/tmp/morvic-fuzz-listing-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path = pattern;
  }
  ~FuzzGameFolder() {
    std::remove((path + "/data.grf").c_str());
    rmdir(path.c_str());
  }
  void Write(const std::vector<uint8_t>& archive) const {
    FILE* file = std::fopen((path + "/data.grf").c_str(), "wb");
    if (!file) std::abort();
    if (!archive.empty() && std::fwrite(archive.data(), 1, archive.size(), file) != archive.size()) std::abort();
    std::fclose(file);
  }
  std::string path;
};

const FuzzGameFolder Game;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game.Write(GrfFuzzArchive(data, size));
  GameFiles files;
  size_t messages = 0;
  files.ReportArchiveDamage([&messages](const std::string&) { ++messages; });

  // Budgets keep runs fast: a few hundred folders, a few files read.
  size_t folders = 0, reads = 0;
  std::vector<std::pair<std::string, std::string>> pending{{Game.path + "/data/", "data/"}};
  while (!pending.empty() && folders < 256) {
    auto [folder, shown] = std::move(pending.back());
    pending.pop_back();
    ++folders;
    FolderContents listing = files.ListFolder(folder);
    std::set<std::pair<bool, std::string>> seen;
    for (const FolderEntry& entry : listing.entries) {
      if (entry.name.empty() || !seen.emplace(entry.isFolder, FoldAsciiCase(entry.text)).second) __builtin_trap();
      if (entry.isFolder) {
        pending.emplace_back(folder + entry.name + "/", shown + entry.text + "/");
        continue;
      }
      if (reads >= 8) continue;
      ++reads;
      size_t before = messages;
      FileRead read = files.ReadFile(Game.path + "/" + shown + entry.text);
      if (!read.Readable() && read.status != FileReadStatus::Encrypted && messages == before) __builtin_trap();
    }
  }
  return 0;
}
