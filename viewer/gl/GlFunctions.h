// The OpenGL entry points past 1.1 that the drawing uses. Windows' opengl32
// exports 1.1 alone and hands out the rest per context (wglGetProcAddress), so
// every one is asked for through the platform once a context is current; a
// record that draws with them keeps the table it was given beside its other GL
// objects, which belong to that context too.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

struct GlFunctions {
  // Multitexturing (1.3, or GL_ARB_multitexture).
  PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
  PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2f = nullptr;

  bool HasMultitexture() const { return activeTexture && multiTexCoord2f; }

  // The entry points of the context current now; a missing one stays null.
  static GlFunctions OfCurrentContext();
};
