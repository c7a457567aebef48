// morvic-render: pictures of worlds, grounds and models drawn by the viewer's own
// drawing code in an off-screen OpenGL context, one file or a whole game folder.
#include <cstdio>
#include <string>

#include "tools/render/BatchRender.h"
#include "tools/render/OffscreenGl.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/SingleRender.h"

int main(int argc, char** argv) {
  RenderOptions options;
  std::string problem;
  if (!ParseRenderOptions(argc, argv, options, problem)) {
    std::fprintf(stderr, "morvic-render: %s\n%s", problem.c_str(), RenderUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", RenderUsage().c_str());
    return 0;
  }
  if (!StartOffscreenDrawing("morvic-render", options.verbose, problem)) {
    std::fprintf(stderr, "morvic-render: %s\n", problem.c_str());
    return 1;
  }
  if (options.batch != BatchKind::None) return RenderBatch(options);
  return RenderOneFile(options);
}
