// The OpenGL entry points past 1.1 that the drawing uses. Windows' opengl32
// exports 1.1 alone and hands out the rest per context (wglGetProcAddress), so
// every one is asked for through the platform once a context is current; a
// record that draws with them keeps the table it was given beside its other GL
// objects, which belong to that context too.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

struct GlFunctions {
  // Multitexturing (1.3, or GL_ARB_multitexture).
  PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
  PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2f = nullptr;
  // Buffer objects (1.5, or GL_ARB_vertex_buffer_object).
  PFNGLGENBUFFERSARBPROC genBuffers = nullptr;
  PFNGLBINDBUFFERARBPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAARBPROC bufferData = nullptr;
  PFNGLDELETEBUFFERSARBPROC deleteBuffers = nullptr;
  // Many ranges of one array in one call (1.4, or GL_EXT_multi_draw_arrays); drawn
  // one by one without it.
  PFNGLMULTIDRAWARRAYSEXTPROC multiDrawArrays = nullptr;
  PFNGLMULTIDRAWELEMENTSEXTPROC multiDrawElements = nullptr;

  bool HasMultitexture() const { return activeTexture && multiTexCoord2f; }
  bool HasBufferObjects() const { return genBuffers && bindBuffer && bufferData && deleteBuffers; }
  // A buffer object holding floats for drawing, or 0 when none could be made.
  GLuint MakeStaticBuffer(const float* data, size_t count) const;
  // A buffer object holding vertex numbers (GL_ELEMENT_ARRAY_BUFFER), or 0.
  GLuint MakeStaticIndexBuffer(const GLuint* data, size_t count) const;
  // Draws count[i] vertices from first[i] for each i, as GL_TRIANGLES.
  void DrawTriangleRanges(const GLint* first, const GLsizei* count, GLsizei ranges) const;
  // The same through the bound index buffer: count[i] of its numbers from byte offset[i].
  void DrawIndexedTriangleRanges(const GLsizei* count, const void* const* offset, GLsizei ranges) const;

  // The entry points of the context current now; a missing one stays null.
  static GlFunctions OfCurrentContext();

 private:
  GLuint MakeBuffer(GLenum target, const void* data, size_t bytes) const;
};
