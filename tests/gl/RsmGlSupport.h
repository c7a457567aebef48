// Helpers for the model drawing tests: an orthographic view in which window
// coordinates give eye coordinates back, GL feedback to see every vertex the
// drawing sends, and one-colour textures made in the test's context.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gamedata/math/Vec3.h"
#include "viewer/texture/TextureMaker.h"

// Eye x and y map to window x + 400 and y + 300; eye z from 1000 to -1000 to depth 0..1.
inline void OrthoView() {
  glViewport(0, 0, 800, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-400, 400, -300, 300, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

struct FedVertex {
  Vec3 eye;   // back from window coordinates through OrthoView
  float s, t;  // texture coordinates
};

// Every polygon drawn by draw, as eye-space corners in the order GL received them.
inline std::vector<std::vector<FedVertex>> Feedback(const std::function<void()>& draw) {
  std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  GLint used = glRenderMode(GL_RENDER);
  std::vector<std::vector<FedVertex>> polygons;
  const int stride = 3 + 4 + 4;  // window x, y, z; RGBA; s, t, r, q
  for (GLint i = 0; i < used;) {
    GLfloat token = buffer[i++];
    if (token == GL_PASS_THROUGH_TOKEN) {
      ++i;
      continue;
    }
    if (token != GL_POLYGON_TOKEN) break;  // nothing else is drawn by the models
    int count = static_cast<int>(buffer[i++]);
    std::vector<FedVertex> polygon;
    for (int v = 0; v < count; ++v, i += stride) {
      const GLfloat* f = &buffer[i];
      polygon.push_back({{f[0] - 400, f[1] - 300, (0.5f - f[2]) * 2000}, f[7], f[8]});
    }
    polygons.push_back(polygon);
  }
  return polygons;
}

// Makes a 1 x 1 texture of the RGBA colour a file name is mapped to; names
// ending in "tga" report alpha blending, like texture creation.
inline TextureMaker SolidTextureMaker(const std::map<std::string, std::array<uint8_t, 4>>& colours) {
  TextureMaker maker;
  maker.generate = [](int count, uint32_t* names) { glGenTextures(count, names); };
  maker.create = [colours](const std::string&, const std::string& name, uint32_t texture, bool* alphaBlend) {
    auto found = colours.find(name);
    if (found == colours.end()) return false;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, found->second.data());
    if (alphaBlend) *alphaBlend = name.size() >= 3 && name.compare(name.size() - 3, 3, "tga") == 0;
    return true;
  };
  return maker;
}

// The RGB pixel at window x, y counted from the top, out of TestGlContext::ReadPixels.
inline std::array<int, 3> PixelAt(const std::vector<uint8_t>& rgb, int x, int yFromTop, int width = 800) {
  size_t at = (static_cast<size_t>(yFromTop) * width + x) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}
