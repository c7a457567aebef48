// A window nobody sees with its OpenGL context, through the viewer's platform
// seam on SDL's offscreen driver: drawing needs no display.
#pragma once

#include <string>

#include "tools/render/Picture.h"
#include "viewer/platform/Platform.h"

// Readies drawing off screen whatever the environment says, once, before the
// first context: a driver SDL_VIDEODRIVER names is taken when it makes OpenGL
// contexts, else (and when none is named) SDL's offscreen driver, which needs no
// display. With verbose, one line on standard error, after "program: ", names the
// driver and why a named one was passed over. False, with why, when none draws.
bool StartOffscreenDrawing(const std::string& program, bool verbose, std::string& problem);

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
