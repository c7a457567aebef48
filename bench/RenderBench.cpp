// morvic-render's speed: every model of a folder drawn as the batch draws it (a
// fresh off-screen context, read, framed, drawn, read back), and the map image of
// the largest ground. The real game files' figures are registered only where the
// files are, and not for the smoke run (MORVIC_BENCH_SMALL); the demo folder's always.
//
// Models/<folder>    the whole model batch once; counter models per second
// MapImage/<folder>  the largest ground's map image at 4 pixels per cell
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "launcher/FileSearch.h"
#include "tests/support/TempDir.h"
#include "tools/render/OffscreenGl.h"
#include "tools/render/RenderFile.h"

namespace fs = std::filesystem;

namespace {

// Ends in a slash, as DemoFolder's result does, because RenderModels builds each path as folder +
// item.
std::string RealFolder() { return std::string(MORVIC_REALDATA_DIR) + "/"; }

// The demo folder, written once for the whole run.
std::string DemoFolder() {
  static TempDir dir;
  static bool written = false;
  // The statics let both demo benchmarks share one folder. A failed command leaves written false,
  // so the next call runs it again, and this caller gets an empty string.
  if (!written) {
    std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-demo-data '" + dir.Path() + "' >/dev/null";
    written = std::system(command.c_str()) == 0;
  }
  return written ? dir.Path() + "/" : std::string();
}

void RenderModels(benchmark::State& state, const std::string& folder) {
  std::string problem;
  if (!StartOffscreenDrawing("morvic_bench_render", false, problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  FileKinds kinds;
  kinds.worlds = false;
  kinds.models = true;
  // An empty folder text is not searched; it gives the same empty list as a folder without models,
  // and the benchmark is skipped.
  const std::vector<std::string> items = folder.empty() ? std::vector<std::string>() : FindGameFiles(folder, kinds);
  if (items.empty()) {
    state.SkipWithError("no models found");
    return;
  }
  PictureRequest request;
  request.view = ViewChoice::FramedModel;
  request.width = 400;
  request.height = 300;
  request.fog = false;
  // A model that can't be drawn is counted and the batch goes on, so the time spent on it is still
  // part of the result.
  size_t failed = 0;
  // Kept outside the loop, so folder listings and archive tables built for the first models are
  // reused by the later ones.
  GameFiles files;
  for (auto _ : state) {
    for (const std::string& item : items) {
      // Made and destroyed for each model, so the timing includes setting up and tearing down the
      // context.
      OffscreenGl gl;
      PictureResult result = RenderPicture(gl, files, folder, folder + item, request);
      failed += !result.problem.empty();
      benchmark::DoNotOptimize(result.picture.rgb.data());
    }
  }
  state.counters["models"] = static_cast<double>(items.size());
  state.counters["failed"] = static_cast<double>(failed);
  // kIsRate divides the total by the elapsed time: 200 models in 1 iteration of 4 seconds give 50.
  state.counters["models_per_s"] =
      benchmark::Counter(static_cast<double>(items.size() * state.iterations()), benchmark::Counter::kIsRate);
}

void RenderLargestGround(benchmark::State& state, const std::string& folder) {
  std::string problem;
  if (!StartOffscreenDrawing("morvic_bench_render", false, problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  fs::path largest;
  // Starting at 0 with a strict comparison means an empty ground is never chosen, and of two equal
  // sizes the first one met stays.
  uintmax_t largestSize = 0;
  std::error_code error;
  // With the error code given, a folder that can't be opened yields no entries instead of
  // throwing, and the check on largest below skips the benchmark.
  for (const auto& entry : fs::directory_iterator(fs::path(folder) / "data", error)) {
    std::string ending = entry.path().extension().string();
    // Lower case makes ".GND" match too; the unsigned char parameter keeps bytes above 127 from
    // reaching tolower as negative values.
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ending == ".gnd" && entry.file_size() > largestSize) largestSize = entry.file_size(), largest = entry.path();
  }
  if (largest.empty()) {
    state.SkipWithError("no ground file in the folder");
    return;
  }
  state.SetLabel(largest.filename().string());
  PictureRequest request;
  request.view = ViewChoice::TopView;
  request.pixelsPerCell = 4;
  request.fog = false;
  int width = 0, height = 0;
  GameFiles files;
  for (auto _ : state) {
    OffscreenGl gl;
    PictureResult result = RenderPicture(gl, files, folder, largest.string(), request);
    if (!result.problem.empty()) {
      state.SkipWithError(result.problem.c_str());
      // The loop must be left at once after SkipWithError.
      return;
    }
    width = result.picture.width;
    height = result.picture.height;
  }
  state.counters["width"] = width;
  state.counters["height"] = height;
}

bool RegisterAll() {
  struct Folder {
    const char* name;
    // A function rather than a text, so the demo folder is written only when a benchmark asks for
    // it, not while registering.
    std::string (*path)();
  };
  std::vector<Folder> folders = {{"demo", DemoFolder}};
  // Setting the variable to anything, even an empty value, leaves the real folder out.
  const bool real = fs::is_directory(fs::path(RealFolder()) / "data") && !std::getenv("MORVIC_BENCH_SMALL");
  if (real) folders.push_back({"real", RealFolder});
  for (const Folder& folder : folders) {
    // Copied so that the lambdas, which run after this function has returned, hold nothing of the
    // local folders vector.
    auto path = folder.path;
    benchmark::RegisterBenchmark((std::string("Models/") + folder.name).c_str(),
                                 [path](benchmark::State& state) { RenderModels(state, path()); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("MapImage/") + folder.name).c_str(),
                                 [path](benchmark::State& state) { RenderLargestGround(state, path()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
  }
  return true;
}

// Initializing this constant is what runs RegisterAll, before main starts.
const bool registered = RegisterAll();

}  // namespace
