#include "tools/render/SingleRender.h"

#include <cstdio>

#include "gamedata/FileRead.h"
#include "gamedata/GameFiles.h"
#include "gamedata/files/NameForms.h"
#include "tools/render/RenderFile.h"

int RenderOneFile(const RenderOptions& options) {
  PictureRequest request;
  request.view = options.minimap ? ViewChoice::Minimap : options.top ? ViewChoice::TopView : ViewChoice::ViewerCamera;
  request.camera = options.camera;
  request.width = options.width;
  request.height = options.height;
  request.pixelsPerCell = options.pixelsPerCell;
  request.minimapSide = options.width;
  request.overlays = options.overlays;
  const bool mapImage = options.top || options.minimap;
  request.fog = options.fog == FogChoice::Default ? !mapImage : options.fog == FogChoice::On;
  request.look = options.look;
  request.timeMs = options.timeMs;
  request.drawAll = options.drawAll;

  OffscreenGl gl;
  GameFiles files;
  const std::string path = ScenePath(options.gameFolder, options.file);
  PictureResult result = RenderPicture(gl, files, options.gameFolder, path, request);
  if (!result.problem.empty()) {
    std::fprintf(stderr, "morvic-render: %s\n", result.problem.c_str());
    return 1;
  }
  if (!WritePicture(result.picture, options.output)) {
    std::fprintf(stderr, "morvic-render: can't write %s\n", options.output.c_str());
    return 1;
  }
  NameConverters converters;
  for (const std::string& name : result.facts.texturesMissing)
    std::fprintf(stderr, "morvic-render: texture not found: %s\n", ReadableName(converters, name).c_str());
  for (const auto& [name, archive] : result.facts.texturesEncrypted)
    std::fprintf(stderr, "morvic-render: texture %s\n", EncryptedText(ReadableName(converters, name), archive).c_str());
  if (!result.facts.groundProblem.empty())
    std::fprintf(stderr, "morvic-render: ground not loaded: %s\n", result.facts.groundProblem.c_str());
  for (const auto& [name, problem] : result.facts.modelsNotLoaded)
    std::fprintf(stderr, "morvic-render: model not loaded: %s\n", problem.c_str());
  if (!result.facts.altitudeProblem.empty())
    std::fprintf(stderr, "morvic-render: %s\n", result.facts.altitudeProblem.c_str());
  if (!result.facts.notice.empty()) std::fprintf(stderr, "morvic-render: %s\n", result.facts.notice.c_str());
  return 0;
}
