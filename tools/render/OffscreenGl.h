// A window nobody sees with its OpenGL context, through the viewer's platform
// seam on SDL's offscreen driver: drawing needs no display.
#pragma once

#include <string>

#include "tools/render/Picture.h"
#include "viewer/platform/Platform.h"

// Chooses SDL's offscreen driver unless the caller named a driver: call before
// the first context.
void UseOffscreenDriver();

class OffscreenGl {
 public:
  OffscreenGl() = default;
  ~OffscreenGl() { Close(); }
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  // A width x height surface with a current context; false (with why) when none could be made.
  bool Open(int width, int height, std::string& problem);
  // Moves the context to a new surface of another size, keeping its textures and lists.
  bool Resize(int width, int height, std::string& problem);
  // Drops the context and with it every texture and list made in it.
  void Close();

  // What the last drawing left in the colour buffer, before any swap.
  Picture Read() const;

 private:
  WindowHandle window = nullptr;
  GlContextHandle context = nullptr;
  PixelFormatRequest format;
  int width = 0, height = 0;
};
