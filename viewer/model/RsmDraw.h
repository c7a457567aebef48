// Pieces of model drawing that tests and the world drawing reach directly; the
// transforms themselves are the game-data layer's (RsmPose.h).
#pragma once

#include "gamedata/formats/RsmPose.h"
#include "gamedata/math/Vec3.h"
#include "viewer/model/ModelShading.h"

class FaceBatch;
class SubmissionPacer;

// How one drawing of a model draws its nodes' faces: one by one or in runs of one
// texture, lit as the shading says, and, given a batch (and drawn in runs), left
// there to be drawn with the world's other faces, the pacer told of what it draws.
struct FaceDrawing {
  bool straight = false;
  ModelShading shading = ModelShading::Plain;
  bool hideBacks = false;  // one-sided faces culled from behind (the game's look)
  FaceBatch* batch = nullptr;
  SubmissionPacer* pacer = nullptr;
};

// Multiplies the modelview matrix by T(px, -py, pz) Rx(rx) Ry(ry) Rz(rz) S(sx, -sy, sz),
// angles in degrees: a model's points are scaled first and moved last, and the
// model comes out mirrored in y (RsmPlacement without GL).
void ApplyPlacement(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy, float sz);
