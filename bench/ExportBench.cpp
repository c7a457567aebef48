// morvic-export's speed: every model of a folder written as the batch writes them
// (read, meshes, pictures as PNG, the .glb saved), and the world with the largest
// file. The real game files' figures are registered only where the files are, and
// not for the smoke run (MORVIC_BENCH_SMALL); the demo folder's always.
//
// Models/<folder>   the whole model batch once; counter models per second
// World/<folder>    the largest world file, ground, models and all
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "launcher/FileSearch.h"
#include "tests/support/TempDir.h"
#include "tools/export/ExportFile.h"

namespace fs = std::filesystem;

namespace {

std::string RealFolder() { return std::string(MORVIC_REALDATA_DIR) + "/"; }

std::string DemoFolder() {
  static TempDir dir;
  static bool written = false;
  if (!written) {
    std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-demo-data '" + dir.Path() + "' >/dev/null";
    written = std::system(command.c_str()) == 0;
  }
  return written ? dir.Path() + "/" : std::string();
}

void ExportModels(benchmark::State& state, const std::string& folder) {
  FileKinds kinds;
  kinds.worlds = false;
  kinds.models = true;
  const std::vector<std::string> items = folder.empty() ? std::vector<std::string>() : FindGameFiles(folder, kinds);
  if (items.empty()) {
    state.SkipWithError("no models found");
    return;
  }
  TempDir out;
  size_t failed = 0;
  GameFiles files;
  for (auto _ : state)
    for (const std::string& item : items) failed += !ExportFile(files, folder, folder + item, out.Path() + "/m.glb").problem.empty();
  state.counters["models"] = static_cast<double>(items.size());
  state.counters["failed"] = static_cast<double>(failed);
  state.counters["models_per_s"] =
      benchmark::Counter(static_cast<double>(items.size() * state.iterations()), benchmark::Counter::kIsRate);
}

// The world file of the folder's data (or newer/data) that is largest.
fs::path LargestWorld(const std::string& folder) {
  fs::path largest;
  uintmax_t size = 0;
  std::error_code error;
  for (const char* below : {"data", "newer/data"})
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / below, error)) {
      std::string ending = entry.path().extension().string();
      std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
      if (ending == ".rsw" && entry.file_size() > size) size = entry.file_size(), largest = entry.path();
    }
  return largest;
}

void ExportLargestWorld(benchmark::State& state, const std::string& folder) {
  const fs::path world = LargestWorld(folder);
  if (world.empty()) {
    state.SkipWithError("no world file in the folder");
    return;
  }
  state.SetLabel(world.filename().string());
  // A world's game folder is the one its data folder lies in.
  const std::string game = world.parent_path().parent_path().string();
  TempDir out;
  ExportFacts facts;
  for (auto _ : state) {
    GameFiles files;
    facts = ExportFile(files, game, world.string(), out.Path() + "/w.glb");
    if (!facts.problem.empty()) {
      state.SkipWithError(facts.problem.c_str());
      return;
    }
  }
  state.counters["triangles"] = static_cast<double>(facts.triangles);
  state.counters["instances"] = static_cast<double>(facts.instances);
  state.counters["MB"] = static_cast<double>(fs::file_size(out.Path() + "/w.glb")) / 1e6;
}

bool RegisterAll() {
  struct Folder {
    const char* name;
    std::string (*path)();
  };
  std::vector<Folder> folders = {{"demo", DemoFolder}};
  const bool real = fs::is_directory(fs::path(RealFolder()) / "data") && !std::getenv("MORVIC_BENCH_SMALL");
  if (real) folders.push_back({"real", RealFolder});
  for (const Folder& folder : folders) {
    auto path = folder.path;
    benchmark::RegisterBenchmark((std::string("Models/") + folder.name).c_str(),
                                 [path](benchmark::State& state) { ExportModels(state, path()); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("World/") + folder.name).c_str(),
                                 [path](benchmark::State& state) { ExportLargestWorld(state, path()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
  }
  return true;
}

const bool registered = RegisterAll();

}  // namespace
