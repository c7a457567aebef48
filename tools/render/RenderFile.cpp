#include "tools/render/RenderFile.h"

#include <GL/gl.h>

#include <chrono>

#include "gamedata/files/NameForms.h"
#include "tools/render/FrameSetup.h"
#include "viewer/shell/Scene.h"
#include "viewer/shell/ViewerState.h"

namespace {

const Ground* GroundShown() {
  if (viewer.groundMode) return &viewer.ground;
  if (viewer.worldMode) return &viewer.world.ground;
  return nullptr;
}

}  // namespace

PictureResult RenderPicture(OffscreenGl& gl, const std::string& gameFolder, const std::string& path,
                            const PictureRequest& request) {
  const auto start = std::chrono::steady_clock::now();
  PictureResult result;
  auto finish = [&]() {
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
  };

  // A context first (textures are made while reading); a map image moves it to its size after.
  if (!gl.Resize(request.width, request.height, result.problem)) return finish();
  // As the scene setup begins, before reading.
  glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
  glShadeModel(GL_SMOOTH);
  result.facts = LoadScene(gameFolder, path);
  if (!result.facts.problem.empty()) {
    result.problem = result.facts.problem;
    return finish();
  }
  // A model read but cut short before its first face would be an empty picture.
  if (result.facts.kind == FileKind::Model && result.facts.triangles == 0) {
    size_t separator = path.find_last_of("/\\");
    NameConverters converters;
    result.problem = DisplayName(converters, path.substr(separator == std::string::npos ? 0 : separator + 1)) +
                     " holds no faces to draw";
    return finish();
  }
  SetSceneGlState();
  viewer.fogOn = request.fog;
  if (!request.fog) glDisable(GL_FOG);
  viewer.look = request.look;

  ViewChoice view = request.view;
  const Ground* ground = GroundShown();
  if (view == ViewChoice::FramedModel && ground) view = ViewChoice::TopView;
  FrameChoices choices;
  choices.drawAllInstances = request.drawAll;
  choices.referenceCross = view == ViewChoice::ViewerCamera;
  switch (view) {
    case ViewChoice::ViewerCamera:
      SetViewerCamera(request.camera, request.width, request.height);
      break;
    case ViewChoice::TopView: {
      int width = 0, height = 0;
      if (!ground || !TopViewSize(*ground, request.pixelsPerCell, width, height)) {
        result.problem = "no ground to draw a map image of";
        return finish();
      }
      if (!gl.Resize(width, height, result.problem)) return finish();
      SetTopView(*ground);
      break;
    }
    case ViewChoice::FramedModel:
      FrameModel(*viewer.model, request.width, request.height);
      break;
  }
  DrawSceneFrame(request.timeMs * 0.001, choices);
  if (viewer.sceneBudget) result.facts.notice = viewer.sceneBudget->Notice();
  result.picture = gl.Read();
  return finish();
}
