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
