// What one frame's drawing is given, handed down to every drawing routine as an
// argument: the game's look, the clock, which placed models are drawn, the fog,
// and where a world's faces wait and its triangles are counted. A record keeps
// none of it; the same scene drawn with two contexts gives each its own picture.
#pragma once

#include "viewer/frame/GameLook.h"
#include "viewer/frame/InstanceCulling.h"
#include "viewer/frame/MapViews.h"

class FaceBatch;
class SubmissionPacer;

struct FrameContext {
  // The culling rule has no default: each program, tool and test says which it draws by.
  explicit FrameContext(InstanceCulling cullingIn) : culling(cullingIn) {}

  InstanceCulling culling;
  GameLook look;           // what of the game's look is drawn (F4, F5, F6)
  double seconds = 0;      // the scene's clock: second-generation models' keys and the water's waves
  float fogDensity = 0.002f;    // set every frame: a density changed while fog is off shows once it is on
  MapViews views;          // what DrawSceneViews lays over the scene (F7, F8); none by default
  bool referenceCross = true;   // the small cross above the starting line of sight
  // When given, told of the triangles submitted: a world's frame goes to the driver in parts.
  SubmissionPacer* pacer = nullptr;
  // When given, where a world's first-generation models leave their faces, drawn
  // grouped per texture at the end of the world (a world without one uses its own).
  FaceBatch* batch = nullptr;
  // When given, a world's frame writes there what it drew.
  FrameCounts* counts = nullptr;
};
