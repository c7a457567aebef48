#include "tests/support/gl/GlContext.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>

TestGlContext::TestGlContext(int widthIn, int heightIn) : width(widthIn), height(heightIn) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_Window* sdlWindow =
      SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!sdlWindow) return;
  window = sdlWindow;
  context = SDL_GL_CreateContext(sdlWindow);
  if (!context) return;
  SDL_GL_MakeCurrent(sdlWindow, context);
  glViewport(0, 0, width, height);
}

TestGlContext::~TestGlContext() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(static_cast<SDL_Window*>(window));
}

std::vector<uint8_t> TestGlContext::ReadPixels() const {
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFinish();
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy(bottomUp.begin() + (height - 1 - y) * row, bottomUp.begin() + (height - y) * row,
              topDown.begin() + y * row);
  return topDown;
}
