// Colouring the keyed texels of a texture: the time per texel stays flat as the
// picture grows, for a picture with no key, a band of keyed rows across it (as
// the game's walls have) and a picture keyed but for one texel, where the
// colour spreads over the whole picture one layer at a time.
// MORVIC_BENCH_SMALL=1 leaves out the 4096 x 4096 pictures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gamedata/formats/KeyedColours.h"

namespace {

enum Keying { NoKey, KeyedBand, AllButOne };

std::vector<uint8_t> Picture(size_t side, Keying keying) {
  std::vector<uint8_t> rgba(side * side * 4);
  for (size_t y = 0; y < side; ++y)
    for (size_t x = 0; x < side; ++x) {
      uint8_t* texel = &rgba[(y * side + x) * 4];
      const bool keyed = keying == AllButOne ? y * side + x != side / 3 * side + side / 2
                         : keying == KeyedBand ? y % 64 >= 56  // 8 rows of every 64
                                               : false;
      texel[0] = keyed ? 255 : static_cast<uint8_t>(x);
      texel[1] = keyed ? 0 : static_cast<uint8_t>(y | 1);
      texel[2] = keyed ? 255 : static_cast<uint8_t>(x ^ y);
      texel[3] = keyed ? 0 : 255;
    }
  return rgba;
}

void BM_FillKeyedColours(benchmark::State& state) {
  const size_t side = static_cast<size_t>(state.range(0));
  const Keying keying = static_cast<Keying>(state.range(1));
  const std::vector<uint8_t> picture = Picture(side, keying);
  std::vector<uint8_t> rgba;
  for (auto _ : state) {
    state.PauseTiming();
    rgba = picture;
    state.ResumeTiming();
    FillKeyedColours(rgba, side, side);
    benchmark::DoNotOptimize(rgba.data());
  }
  for (size_t texel = 0; texel < side * side; ++texel)
    if (rgba[4 * texel] == 255 && rgba[4 * texel + 1] == 0 && rgba[4 * texel + 2] == 255) {
      state.SkipWithError("a keyed texel kept the key's colour");
      break;
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(side * side));
  state.SetLabel(keying == NoKey ? "no key" : keying == KeyedBand ? "keyed band" : "all but one keyed");
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  const bool small = std::getenv("MORVIC_BENCH_SMALL") != nullptr;
  for (int keying : {NoKey, KeyedBand, AllButOne})
    for (int side : {256, 1024, 4096})
      if (!small || side < 4096) benchmark->Args({side, keying});
}

}  // namespace

BENCHMARK(BM_FillKeyedColours)->Apply(Sizes)->Unit(benchmark::kMillisecond);
