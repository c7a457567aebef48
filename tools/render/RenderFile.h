// One picture of one file: read it into a scene of its own, place the view, draw
// the viewer's frame of it off screen and read it back.
#pragma once

#include <string>

#include "tools/render/OffscreenGl.h"
#include "tools/render/Picture.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/SceneLoad.h"

enum class ViewChoice {
  ViewerCamera,  // the viewer's camera and window projection
  TopView,       // a map image
  FramedModel,   // a model framed by its box (a ground or world falls back to a map image)
  Minimap,       // the game's minimap framing: a map image centred in a magenta square
};

struct PictureRequest {
  ViewChoice view = ViewChoice::ViewerCamera;
  CameraPlace camera;
  int width = 800, height = 600;  // the map image's comes from its cells
  int pixelsPerCell = 4;
  int minimapSide = 512;
  MapOverlays overlays;
  bool fog = true;
  GameLook look;
  uint32_t timeMs = 0;
  bool drawAll = false;
};

struct PictureResult {
  Picture picture;  // empty when the file was not drawn
  SceneFacts facts;
  std::string problem;  // the file's, or the drawing's
  double seconds = 0;   // reading and drawing
};

// The picture the request asks for, in gl (opened or moved to the size needed),
// the files read through files (a batch keeps one for all its pictures).
PictureResult RenderPicture(OffscreenGl& gl, GameFiles& files, const std::string& gameFolder, const std::string& path,
                            const PictureRequest& request);
