// A driver for drawing nobody sees, whatever SDL_VIDEODRIVER says.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "viewer/platform/Platform.h"

namespace {

// x11 and wayland start only where their display answers; dummy starts but has
// no OpenGL, which only a window with a context shows.
bool MakesGlContexts(std::string& why) {
  SDL_GL_ResetAttributes();
  SDL_Window* window = SDL_CreateWindow("morvic", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    why = SDL_GetError();
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context) SDL_GL_DeleteContext(context);
  else why = SDL_GetError();
  SDL_DestroyWindow(window);
  return context != nullptr;
}

// Video started with the driver the environment names, or left as it was.
bool StartDriver(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (MakesGlContexts(why)) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

}  // namespace

bool OpenOffscreenDisplay(std::string& driver, std::string& refused, std::string& problem) {
  refused.clear();
  const char* named = std::getenv("SDL_VIDEODRIVER");
  if (named && *named && std::strcmp(named, "offscreen") != 0) {
    std::string why;
    // Without its runtime folder the Wayland client library can reach no
    // compositor, and says so on standard error itself when asked to.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (std::strcmp(named, "wayland") == 0 && !(runtime && *runtime)) why = "XDG_RUNTIME_DIR is not set";
    else if (StartDriver(why)) {
      const char* current = SDL_GetCurrentVideoDriver();
      driver = current ? current : named;
      return true;
    }
    refused = std::string(named) + ": " + (why.empty() ? "it does not start" : why);
  }
  // SDL reads the variable as video starts, and it wins over a hint.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string why;
  if (!StartDriver(why)) {
    problem = "no OpenGL context off screen: " + why;
    return false;
  }
  driver = "offscreen";
  return true;
}
