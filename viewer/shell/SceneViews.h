// The views laid over a ground's or a world's picture for the people who work
// with maps: its walkable cells, its lights, sounds and effects, and what lies
// under the centre of the picture. Each is drawn after the scene's frame
// (DrawSceneFrame) with the same camera, over plain inputs, so the viewer and
// any tool that draws a scene can lay them over their pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/GatData.h"
#include "viewer/camera/Camera.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/map/CellPick.h"
#include "viewer/shell/Scene.h"

// The scene's map extent: its ground's, else its grid's.
MapExtent SceneMapExtent(const Scene& scene, const GatData& gat);

// The grid's cells over the scene's ground, tinted by type (CellTints.h), drawn
// from the scene's laid-out tints when gat is the scene's own, else laid out for
// this call. Nothing in model mode.
void DrawWalkableCells(const Scene& scene, const GatData& gat, const Camera& camera, const FrameContext& frame);

// A label for one object, in window pixels from the top left.
struct ObjectLabel {
  bool shown = false;
  int x = 0, y = 0;
  std::string text;
};

// The world's lights (in their colour, their range as a ring on the ground),
// sounds (their range as a ring) and effects as markers, with the placed models'
// points too when the frame's view asks; depth-tested over the scene. Gives the
// label of the object whose marker lies nearest the centre of the viewport (its
// name, and an effect's number). Nothing outside world mode or with the view off.
ObjectLabel DrawMapObjects(const Scene& scene, const Camera& camera, const FrameContext& frame);

// Both, as the frame's views ask (F7, F8); nothing at all with both off.
ObjectLabel DrawSceneViews(const Scene& scene, const Camera& camera, const FrameContext& frame);

// What lies under the centre of the picture and where the camera stands.
struct CentreLook {
  CellHit cell;                 // the GAT cell the ray through the centre meets
  const GatCell* gatCell = nullptr;  // that cell in the scene's grid, when it has one there
  float height = 0;             // of the point met, upwards (the files' heights negated)
  int32_t cameraX = 0, cameraY = 0;  // the GAT cell under the camera
  int32_t instance = -1;        // the placed model whose box the ray meets first, or -1
  std::string modelName;
};

// The ray from the camera through the centre of the picture, against the scene's
// grid (or its ground), and the placed models' boxes.
CentreLook LookAtCentre(const Scene& scene, const Camera& camera);

// F9's line: the map, the cell under the centre in the game's coordinates with
// its type and height, the camera's cell, the model under the centre, the frame
// rate and what the frame drew.
std::string WhereLine(const Scene& scene, const CentreLook& look, double framesPerSecond, const FrameCounts* counts);
