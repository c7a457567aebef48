#include "tools/render/OffscreenGl.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

bool StartOffscreenDrawing(const std::string& program, bool verbose, std::string& problem) {
  std::string driver, refused;
  if (!OpenOffscreenDisplay(driver, refused, problem)) return false;
  if (verbose && refused.empty()) std::fprintf(stderr, "%s: drawing with SDL's %s driver\n", program.c_str(), driver.c_str());
  if (verbose && !refused.empty())
    std::fprintf(stderr, "%s: SDL_VIDEODRIVER=%s; drawing with SDL's %s driver\n", program.c_str(), refused.c_str(),
                 driver.c_str());
  return true;
}

bool OffscreenGl::Open(int widthIn, int heightIn, std::string& problem) {
  Close();
  width = widthIn;
  height = heightIn;
  // The depth the viewer gets from GLX under X, so pictures match its screen.
  format.depthBits = 24;
  window = CreateViewerWindow("morvic-render", width, height, false, format);
  if (!window) {
    problem = "no off-screen window of " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  context = CreateGlContext(window);
  if (!context || !MakeGlContextCurrent(window, context)) {
    problem = "no OpenGL context off screen";
    Close();
    return false;
  }
  glViewport(0, 0, width, height);
  return true;
}

bool OffscreenGl::Resize(int widthIn, int heightIn, std::string& problem) {
  if (!context) return Open(widthIn, heightIn, problem);
  if (widthIn == width && heightIn == height) return true;
  WindowHandle larger = CreateViewerWindow("morvic-render", widthIn, heightIn, false, format);
  if (!larger || !MakeGlContextCurrent(larger, context)) {
    if (larger) DestroyViewerWindow(larger);
    MakeGlContextCurrent(window, context);
    problem = "no off-screen window of " + std::to_string(widthIn) + "x" + std::to_string(heightIn);
    return false;
  }
  DestroyViewerWindow(window);
  window = larger;
  width = widthIn;
  height = heightIn;
  glViewport(0, 0, width, height);
  return true;
}

void OffscreenGl::Close() {
  if (context) {
    MakeGlContextCurrent(nullptr, nullptr);
    DeleteGlContext(context);
    context = nullptr;
  }
  if (window) {
    DestroyViewerWindow(window);
    window = nullptr;
  }
}

Picture OffscreenGl::Read() const {
  Picture picture;
  if (!context) return picture;
  picture.width = width;
  picture.height = height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 3);
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFinish();
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  picture.rgb.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<long>((height - 1 - y) * row), row,
                picture.rgb.begin() + static_cast<long>(y * row));
  return picture;
}
