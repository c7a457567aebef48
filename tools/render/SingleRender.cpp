#include "tools/render/SingleRender.h"

#include <cstdio>

#include "tools/render/RenderFile.h"

int RenderOneFile(const RenderOptions& options) {
  PictureRequest request;
  request.view = options.top ? ViewChoice::TopView : ViewChoice::ViewerCamera;
  request.camera = options.camera;
  request.width = options.width;
  request.height = options.height;
  request.pixelsPerCell = options.pixelsPerCell;
  request.fog = options.fog == FogChoice::Default ? !options.top : options.fog == FogChoice::On;
  request.look = options.look;
  request.timeMs = options.timeMs;
  request.drawAll = options.drawAll;

  OffscreenGl gl;
  const std::string path = ScenePath(options.gameFolder, options.file);
  PictureResult result = RenderPicture(gl, options.gameFolder, path, request);
  if (!result.problem.empty()) {
    std::fprintf(stderr, "morvic-render: %s\n", result.problem.c_str());
    return 1;
  }
  if (!WritePng(result.picture, options.output)) {
    std::fprintf(stderr, "morvic-render: can't write %s\n", options.output.c_str());
    return 1;
  }
  for (const std::string& name : result.facts.texturesMissing)
    std::fprintf(stderr, "morvic-render: texture not found: %s\n", name.c_str());
  if (!result.facts.notice.empty()) std::fprintf(stderr, "morvic-render: %s\n", result.facts.notice.c_str());
  return 0;
}
