// Finding model files by the names a world gives them: 1000 models in one
// folder, named as on disk, in another case, in CP949 under a folder stored as
// Latin-1 mojibake, and missing altogether; and reading them, with and without
// the game folder as a boundary.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr int ModelCount = 1000;

// "필드바닥" in CP949, and the folder name extraction left for it.
const std::string KoreanCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";
const std::string KoreanOnDisk = "ÇÊµå¹Ù´Ú";

std::string ModelName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "prt_model_%04d.rsm", i);
  return name;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A game folder made once per run: data\model with 1000 models and a Korean
// sub-folder with 1000 more, last changed an hour ago like an installed game.
class GameFolder {
 public:
  GameFolder() {
    std::string pattern = (fs::temp_directory_path() / "morvic-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    for (const fs::path& folder : {root / "data" / "model", root / "data" / "model" / KoreanOnDisk}) {
      fs::create_directories(folder);
      for (int i = 0; i < ModelCount; ++i) std::ofstream(folder / ModelName(i)) << "model";
    }
    timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    for (const fs::path& folder : {root / "data" / "model", root / "data" / "model" / KoreanOnDisk})
      utimensat(AT_FDCWD, folder.c_str(), anHourAgo, 0);
  }
  ~GameFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Windows-style paths of the 1000 models, each name made by nameOf.
  template <typename NameOf>
  std::vector<std::string> Paths(const std::string& middle, NameOf nameOf) const {
    std::vector<std::string> paths;
    for (int i = 0; i < ModelCount; ++i)
      paths.push_back(ComposeGamePath(root.string(), "data\\model", middle + nameOf(i)));
    return paths;
  }

  fs::path root;
};

const GameFolder& Folder() {
  static GameFolder folder;
  return folder;
}

void ResolveAll(benchmark::State& state, const std::vector<std::string>& paths, bool cold, bool expectFound) {
  GameFiles files;
  for (auto _ : state) {
    if (cold) files.ForgetListings();
    int found = 0;
    for (const std::string& path : paths) found += files.Resolve(path).empty() ? 0 : 1;
    if (found != (expectFound ? ModelCount : 0)) state.SkipWithError("a name resolved wrongly");
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}

void BM_ExactNames(benchmark::State& state) {
  ResolveAll(state, Folder().Paths("", ModelName), false, true);
}

void BM_OtherCase(benchmark::State& state) {
  ResolveAll(state, Folder().Paths("", [](int i) { return Upper(ModelName(i)); }), false, true);
}

// The first world to name the folder pays for its listing.
void BM_OtherCaseFirstListing(benchmark::State& state) {
  ResolveAll(state, Folder().Paths("", [](int i) { return Upper(ModelName(i)); }), true, true);
}

void BM_Cp949FolderOnMojibakeDisk(benchmark::State& state) {
  ResolveAll(state, Folder().Paths(KoreanCp949 + "\\", [](int i) { return Upper(ModelName(i)); }), false, true);
}

void BM_Cp949FolderFirstListing(benchmark::State& state) {
  ResolveAll(state, Folder().Paths(KoreanCp949 + "\\", [](int i) { return Upper(ModelName(i)); }), true, true);
}

void BM_MissingNames(benchmark::State& state) {
  ResolveAll(state, Folder().Paths("", [](int i) { return "gone_" + ModelName(i); }), false, false);
}

// Reading the files whole, with and without the game folder as a boundary (a
// real path for each file below it).
void ReadAll(benchmark::State& state, bool bounded) {
  const std::vector<std::string> paths = Folder().Paths("", ModelName);
  GameFiles files;
  if (bounded) files.SetGameFolder(Folder().root.string());
  for (auto _ : state) {
    int read = 0;
    for (const std::string& path : paths) read += files.Read(path) ? 1 : 0;
    if (read != ModelCount) state.SkipWithError("a file was not read");
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}

void BM_ReadAnywhere(benchmark::State& state) { ReadAll(state, false); }
void BM_ReadWithinTheGameFolder(benchmark::State& state) { ReadAll(state, true); }

}  // namespace

BENCHMARK(BM_ReadAnywhere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadWithinTheGameFolder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExactNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OtherCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OtherCaseFirstListing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cp949FolderOnMojibakeDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cp949FolderFirstListing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissingNames)->Unit(benchmark::kMicrosecond);
