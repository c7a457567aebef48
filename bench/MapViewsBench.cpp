// The views over a map on the largest grid a real map has (600 x 600 GAT cells on a
// ground of 300 x 300 cubes), in a real OpenGL context (SDL's offscreen driver, llvmpipe):
//
// Tints/Build              laying out the cells' tints, once per scene read
// Tints/Draw/<camera>      drawing them over nothing (the scene's frame is not timed):
//                          from above the whole map, and from inside it
// Pick/<camera>            F9's ray against the grid, once per frame
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include "tests/support/gl/GlContext.h"
#include "viewer/camera/ViewProjection.h"
#include "viewer/map/CellPick.h"
#include "viewer/map/CellTints.h"
#include "viewer/map/GroundFrame.h"

namespace {

constexpr int Side = 600;

const GatData& Grid() {
  static const GatData grid = [] {
    GatData made;
    made.width = made.height = Side;
    made.cells.resize(static_cast<size_t>(Side) * Side);
    for (int y = 0; y < Side; ++y)
      for (int x = 0; x < Side; ++x) {
        GatCell& cell = made.cells[static_cast<size_t>(y) * Side + x];
        const float h = -static_cast<float>((x * 7 + y * 3) % 40);
        cell.heights = {h, h, h, h};
        cell.type = static_cast<uint32_t>((x / 8 + y / 8) % 3 == 0);
      }
    return made;
  }();
  return grid;
}

struct View {
  float eye[3], at[3], up[3];
};
// Ground-local, in the viewer's frame: above the middle seeing the whole map, and at a walker's height inside it.
const View Views[] = {{{0, 4500, 0}, {0, -50, 0}, {0, 0, -1}}, {{0, 30, 200}, {0, -20, -200}, {0, 1, 0}}};

TestGlContext& Context() {
  static TestGlContext context;
  return context;
}

void TintsBuild(benchmark::State& state) {
  for (auto _ : state) {
    CellTints tints;
    tints.Build(Grid());
    benchmark::DoNotOptimize(tints.Quads());
  }
}

void TintsDraw(benchmark::State& state) {
  TestGlContext& context = Context();
  if (!context.Ready()) {
    state.SkipWithError("no GL context");
    return;
  }
  CellTints tints;
  tints.Build(Grid());
  const View& view = Views[state.range(0)];
  SetViewProjection(context.Width(), context.Height());
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(view.eye[0], view.eye[1], view.eye[2], view.at[0], view.at[1], view.at[2], view.up[0], view.up[1],
              view.up[2]);
    glTranslatef(0, -50, 0);
    glScalef(1, 1, -1);
    BeginGroundFrame(Side / 2, Side / 2);
    tints.Draw();
    glPopMatrix();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Pick(benchmark::State& state) {
  const View& view = Views[state.range(0)];
  const MapExtent extent{Side * GatCellSize / 2, Side * GatCellSize / 2};
  const Vec3 eye{view.eye[0], view.eye[1], view.eye[2]};
  const GroundRay ray{GroundLocalFromView(eye, extent),
                      GroundLocalDirectionFromView({view.at[0] - eye.x, view.at[1] - eye.y, view.at[2] - eye.z})};
  for (auto _ : state) benchmark::DoNotOptimize(PickCell(ray, &Grid(), nullptr));
}

BENCHMARK(TintsBuild)->Name("Tints/Build")->Unit(benchmark::kMillisecond);
BENCHMARK(TintsDraw)->Name("Tints/Draw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Pick)->Name("Pick")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
