#include "tools/render/RenderFile.h"

#include <GL/gl.h>

#include <chrono>

#include "gamedata/GameFiles.h"
#include "gamedata/files/NameForms.h"
#include "tools/render/FrameSetup.h"
#include "tools/render/MapOverlayDraw.h"
#include "tools/render/Minimap.h"
#include "viewer/shell/MapFiles.h"
#include "viewer/shell/SceneFrame.h"

PictureResult RenderPicture(OffscreenGl& gl, GameFiles& files, const std::string& gameFolder, const std::string& path,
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
  Scene scene;
  result.facts = LoadScene(scene, files, gameFolder, path);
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
  // The altitude grid and the map's fog, as the viewer reads them with the scene.
  ReadMapFiles(scene, files, gameFolder, path);
  if (request.overlays.walkable) {
    if (!scene.gatProblem.empty()) result.facts.altitudeProblem = scene.gatProblem;
    else if (!scene.gat.warning.empty()) result.facts.altitudeProblem = scene.gat.warning;
  }
  SetSceneGlState();
  if (!request.fog) glDisable(GL_FOG);

  ViewChoice view = request.view;
  const Ground* ground = scene.ShownGround();
  MinimapFrame minimap;
  if (view == ViewChoice::FramedModel && ground) view = ViewChoice::TopView;
  // Morvic's rule unless every placed model is asked for, as MorvicX draws them.
  FrameContext frame(request.drawAll ? InstanceCulling::Everything : InstanceCulling::InView);
  frame.look = request.look;
  frame.seconds = request.timeMs * 0.001;
  frame.referenceCross = view == ViewChoice::ViewerCamera;
  Camera camera;
  switch (view) {
    case ViewChoice::ViewerCamera:
      SetViewerCamera(camera, request.camera, request.width, request.height);
      break;
    case ViewChoice::TopView: {
      int width = 0, height = 0;
      if (!ground || !TopViewSize(*ground, request.pixelsPerCell, width, height)) {
        result.problem = "no ground to draw a map image of";
        return finish();
      }
      if (!gl.Resize(width, height, result.problem)) return finish();
      SetTopView(camera, *ground);
      break;
    }
    case ViewChoice::Minimap:
      if (!ground || ground->width <= 0 || ground->height <= 0) {
        result.problem = "no ground to draw a minimap of";
        return finish();
      }
      minimap = MinimapFrameFor(ground->width, ground->height, request.minimapSide);
      if (!gl.Resize(minimap.width, minimap.height, result.problem)) return finish();
      SetTopView(camera, *ground);
      break;
    case ViewChoice::FramedModel:
      FrameModel(camera, *scene.model, request.width, request.height);
      break;
  }
  PrepareSceneLook(scene, frame.look);
  DrawSceneFrame(scene, camera, frame);
  DrawMapOverlays(scene, request.overlays, camera, frame);
  if (scene.drawingBudget) result.facts.notice = scene.drawingBudget->Notice();
  result.picture = gl.Read();
  if (view == ViewChoice::Minimap) result.picture = FrameMinimap(result.picture, minimap);
  return finish();
}
