// GRF archives at the size of a real game's: opening one of 100 000 entries (the
// table read, inflated and indexed) and looking up 10 000 names the way the
// readers ask for them, then reading files through one GameFiles from a game
// folder that holds only the archive.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/grf/GrfArchive.h"
#include "gamedata/writers/GrfWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr int EntryCount = 100000;
constexpr int LookupCount = 10000;
// "필드바닥" in CP949: one folder in ten is Korean, as in the game's texture tree.
const std::string KoreanCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";

std::string EntryName(int i) {
  char name[64];
  std::snprintf(name, sizeof name, "folder%03d\\model_%06d.rsm", i / 1000, i);
  return std::string("data\\model\\") + (i % 10 == 0 ? KoreanCp949 + "\\" : "") + name;
}

// A version 0x200 archive of EntryCount small files, written once per run.
class BigArchive {
 public:
  BigArchive() {
    std::string pattern = (fs::temp_directory_path() / "morvic-grf-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    std::vector<GrfWriterEntry> entries(EntryCount);
    for (int i = 0; i < EntryCount; ++i) {
      entries[i].name = EntryName(i);
      entries[i].bytes.assign(200, 'm');
    }
    const std::vector<uint8_t> file = MakeGrf(0x200, entries).bytes;
    std::ofstream(root / "data.grf", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  }
  ~BigArchive() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  fs::path root;
};

const BigArchive& Archive() {
  static BigArchive archive;
  return archive;
}

// The names readers ask for: as stored, in another case, with slashes, and one in ten missing.
std::vector<std::string> Lookups() {
  std::vector<std::string> names;
  for (int k = 0; k < LookupCount; ++k) {
    const int i = static_cast<int>((k * 7919LL) % EntryCount);
    std::string name = EntryName(i);
    switch (k % 4) {
      case 1:
        for (char& c : name)
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        break;
      case 2:
        for (char& c : name)
          if (c == '\\') c = '/';
        break;
      default:
        break;
    }
    if (k % 10 == 9) name += ".missing";
    names.push_back(name);
  }
  return names;
}

void BM_OpenArchiveOf100000Entries(benchmark::State& state) {
  const std::string path = (Archive().root / "data.grf").string();
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(path, error);
    if (!archive || archive->Entries().size() != EntryCount) state.SkipWithError("archive did not open");
    benchmark::DoNotOptimize(archive);
  }
}
BENCHMARK(BM_OpenArchiveOf100000Entries)->Unit(benchmark::kMillisecond);

void BM_Look10000NamesUp(benchmark::State& state) {
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile((Archive().root / "data.grf").string(), error);
  const std::vector<std::string> names = Lookups();
  for (auto _ : state) {
    int found = 0;
    for (const std::string& name : names) found += archive->Find(name) != nullptr;
    if (found != LookupCount - LookupCount / 10) state.SkipWithError("wrong number of names found");
  }
  state.SetItemsProcessed(state.iterations() * LookupCount);
}
BENCHMARK(BM_Look10000NamesUp)->Unit(benchmark::kMillisecond);

// The readers' way: Windows paths under the game folder, missing on disk, read from the archive.
void BM_Read1000FilesThroughGameFiles(benchmark::State& state) {
  const std::string game = Archive().root.string();
  std::vector<std::string> paths;
  for (int k = 0; k < 1000; ++k) paths.push_back(game + "\\" + EntryName((k * 7919) % EntryCount));
  GameFiles files;
  files.Read(paths[0]);  // the table is read once, kept by files
  for (auto _ : state) {
    size_t bytes = 0;
    for (const std::string& path : paths) bytes += files.Read(path).value_or(std::vector<uint8_t>()).size();
    if (bytes != 1000u * 200) state.SkipWithError("files not read");
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Read1000FilesThroughGameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
