// morvic-render's speed on the real game files: every model of the folder drawn
// as the batch draws it (a fresh off-screen context, read, framed, drawn, read
// back), and a map image of the largest real ground. Skipped without the files.
//
// Models/real      the whole model batch once; counter models per second
// MapImage/<name>  the ground's map image at 4 pixels per cell
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/FileSearch.h"
#include "tools/render/OffscreenGl.h"
#include "tools/render/RenderFile.h"

namespace fs = std::filesystem;

namespace {

std::string RealFolder() { return std::string(MORVIC_REALDATA_DIR) + "/"; }

bool HaveRealData() { return fs::is_directory(fs::path(RealFolder()) / "data"); }

void RenderModels(benchmark::State& state) {
  if (!HaveRealData()) {
    state.SkipWithError("no real game files in " MORVIC_REALDATA_DIR);
    return;
  }
  UseOffscreenDriver();
  FileKinds kinds;
  kinds.worlds = false;
  kinds.models = true;
  const std::vector<std::string> items = FindGameFiles(RealFolder(), kinds);
  PictureRequest request;
  request.view = ViewChoice::FramedModel;
  request.width = 400;
  request.height = 300;
  request.fog = false;
  size_t drawn = 0, failed = 0;
  for (auto _ : state) {
    for (const std::string& item : items) {
      OffscreenGl gl;
      PictureResult result = RenderPicture(gl, RealFolder(), RealFolder() + item, request);
      (result.problem.empty() ? drawn : failed) += 1;
      benchmark::DoNotOptimize(result.picture.rgb.data());
    }
  }
  state.counters["models"] = static_cast<double>(items.size());
  state.counters["failed"] = static_cast<double>(failed);
  state.counters["models_per_s"] = benchmark::Counter(static_cast<double>(drawn + failed), benchmark::Counter::kIsRate);
}
BENCHMARK(RenderModels)->Name("Models/real")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void RenderLargestGround(benchmark::State& state) {
  if (!HaveRealData()) {
    state.SkipWithError("no real game files in " MORVIC_REALDATA_DIR);
    return;
  }
  UseOffscreenDriver();
  fs::path largest;
  uintmax_t largestSize = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(RealFolder()) / "data")) {
    std::string ending = entry.path().extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ending == ".gnd" && entry.file_size() > largestSize) largestSize = entry.file_size(), largest = entry.path();
  }
  if (largest.empty()) {
    state.SkipWithError("no ground file among the real game files");
    return;
  }
  state.SetLabel(largest.filename().string());
  PictureRequest request;
  request.view = ViewChoice::TopView;
  request.pixelsPerCell = 4;
  request.fog = false;
  int width = 0, height = 0;
  for (auto _ : state) {
    OffscreenGl gl;
    PictureResult result = RenderPicture(gl, RealFolder(), largest.string(), request);
    if (!result.problem.empty()) {
      state.SkipWithError(result.problem.c_str());
      return;
    }
    width = result.picture.width;
    height = result.picture.height;
  }
  state.counters["width"] = width;
  state.counters["height"] = height;
}
BENCHMARK(RenderLargestGround)->Name("MapImage/largest")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
