#include "viewer/gl/GlFunctions.h"

#include "viewer/platform/Platform.h"

namespace {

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
  return gl;
}
