/*
 * Builds a table of OpenGL entry points for the current context and draws or makes buffers through
 * it. OfCurrentContext looks up every function first, then clears each group whose version or
 * extension the context does not report. The helpers test the table: without the multi-draw calls
 * the ranges go through a loop, and without buffer objects MakeBuffer returns 0. The context the
 * table was filled from must be current when a helper runs.
 */
#include "viewer/gl/GlFunctions.h"

#include <cstring>

#include "viewer/platform/Platform.h"

namespace {

// The extension's spelling is asked for when the core name yields null; if both fail, the pointer
// stays null.
template <typename Function>
void Fetch(Function& function, const char* name, const char* extensionName) {
  function = reinterpret_cast<Function>(GlProcedure(name));
  if (!function) function = reinterpret_cast<Function>(GlProcedure(extensionName));
}

}  // namespace

GlFunctions GlFunctions::OfCurrentContext() {
  GlFunctions gl;
  Fetch(gl.activeTexture, "glActiveTexture", "glActiveTextureARB");
  Fetch(gl.multiTexCoord2f, "glMultiTexCoord2f", "glMultiTexCoord2fARB");
  Fetch(gl.genBuffers, "glGenBuffers", "glGenBuffersARB");
  Fetch(gl.bindBuffer, "glBindBuffer", "glBindBufferARB");
  Fetch(gl.bufferData, "glBufferData", "glBufferDataARB");
  Fetch(gl.deleteBuffers, "glDeleteBuffers", "glDeleteBuffersARB");
  Fetch(gl.multiDrawArrays, "glMultiDrawArrays", "glMultiDrawArraysEXT");
  Fetch(gl.multiDrawElements, "glMultiDrawElements", "glMultiDrawElementsEXT");
  // A name the driver hands out without the context having it is no entry point.
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  auto has = [&](int major, int minor, const char* extension) {
    // Compares the single digits at positions 0 and 2. Asked for 1.5, a version of 2.1 passes
    // because 2 > 1, while 1.4 fails on 4 < 5 and leaves the extension string to decide.
    bool core = version && (version[0] - '0' > major || (version[0] - '0' == major && version[2] - '0' >= minor));
    return core || (extensions && extension && std::strstr(extensions, extension));
  };
  if (!has(1, 3, "GL_ARB_multitexture")) gl.activeTexture = nullptr, gl.multiTexCoord2f = nullptr;
  if (!has(1, 5, "GL_ARB_vertex_buffer_object"))
    gl.genBuffers = nullptr, gl.bindBuffer = nullptr, gl.bufferData = nullptr, gl.deleteBuffers = nullptr;
  if (!has(1, 4, "GL_EXT_multi_draw_arrays")) gl.multiDrawArrays = nullptr, gl.multiDrawElements = nullptr;
  return gl;
}

void GlFunctions::DrawTriangleRanges(const GLint* first, const GLsizei* count, GLsizei ranges) const {
  if (ranges <= 0) return;
  if (multiDrawArrays) {
    multiDrawArrays(GL_TRIANGLES, first, count, ranges);
    return;
  }
  for (GLsizei i = 0; i < ranges; ++i) glDrawArrays(GL_TRIANGLES, first[i], count[i]);
}

void GlFunctions::DrawIndexedTriangleRanges(const GLsizei* count, const void* const* offset, GLsizei ranges) const {
  if (ranges <= 0) return;
  if (multiDrawElements) {
    multiDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, ranges);
    return;
  }
  for (GLsizei i = 0; i < ranges; ++i) glDrawElements(GL_TRIANGLES, count[i], GL_UNSIGNED_INT, offset[i]);
}

GLuint GlFunctions::MakeBuffer(GLenum target, const void* data, size_t bytes) const {
  if (!HasBufferObjects()) return 0;
  GLuint name = 0;
  genBuffers(1, &name);
  if (name == 0) return 0;
  bindBuffer(target, name);
  bufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
  // While a buffer stays bound, GL reads array and index pointers as offsets into it, so later
  // drawing from client memory would break.
  bindBuffer(target, 0);
  return name;
}

GLuint GlFunctions::MakeStaticIndexBuffer(const GLuint* data, size_t count) const {
  return MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, data, count * sizeof(GLuint));
}

GLuint GlFunctions::MakeStaticBuffer(const float* data, size_t count) const {
  return MakeBuffer(GL_ARRAY_BUFFER, data, count * sizeof(float));
}
