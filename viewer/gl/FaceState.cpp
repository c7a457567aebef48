/*
 * Sets the blend, alpha-test and culling state a model's faces are drawn with. EndFaceState must
 * get the flag BeginFaceState got, or it turns off the wrong state and leaves the other on.
 */
#include "viewer/gl/FaceState.h"

#include <GL/gl.h>

void BeginFaceState(bool blended) {
  if (!blended) return BeginAlphaTest();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void EndFaceState(bool blended) { glDisable(blended ? GL_BLEND : GL_ALPHA_TEST); }

void BeginAlphaTest() {
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, AlphaTestReference);
}

FaceSides SidesOf(bool twoSided, float det) {
  if (twoSided) return FaceSides::Two;
  return det < 0 ? FaceSides::OneMirrored : FaceSides::One;
}

float LinearDeterminant(const float m[16]) {
  return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) + m[8] * (m[1] * m[6] - m[5] * m[2]);
}

bool SetFaceSides(FaceSides sides, float frameDet) {
  if (sides == FaceSides::Two) {
    glDisable(GL_CULL_FACE);
    return false;
  }
  // GL's front is counter-clockwise: in a frame that keeps orientation the
  // game's back is GL's front.
  const bool keeps = (frameDet >= 0) == (sides == FaceSides::One);
  // Two mirrorings cancel: a frameDet of -1 with OneMirrored makes keeps true, so GL_FRONT is
  // culled, as in the unmirrored case.
  glCullFace(keeps ? GL_FRONT : GL_BACK);
  glEnable(GL_CULL_FACE);
  return true;
}
