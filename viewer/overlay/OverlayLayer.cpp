#include "viewer/overlay/OverlayLayer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Gap = 6;  // between the window's edge and a block, and between blocks
// Blocks shown lately keep their texture; more than this many are never on screen together.
constexpr size_t MostKept = 8;

int PowerOfTwoAtLeast(int value) {
  int power = 1;
  while (power < value) power *= 2;
  return power;
}

}  // namespace

bool OverlayLayer::OpenFace() {
  if (faceTried) return face.Ready();
  faceTried = true;
  const std::string path = FindTextFont();
  std::string problem;
  if (path.empty()) problem = "no font to write on the picture: install fonts-dejavu-core (" + TextFontPlaces() + ")";
  else face.Open(path, TextPixels, problem);
  if (!face.Ready()) {
    // Said once; what the notices say goes to standard error anyway.
    std::fprintf(stderr, "Morvic: %s\n", problem.c_str());
    std::fflush(stderr);
  }
  return face.Ready();
}

const OverlayLayer::Made* OverlayLayer::MadeFor(const TextBlock& lines, int maxWidth) {
  for (const Made& one : made)
    if (one.lines == lines && one.maxWidth == maxWidth) return &one;
  Made one;
  one.lines = lines;
  one.maxWidth = maxWidth;
  one.picture = MakeTextPanel(face, lines, maxWidth);
  if (one.picture.width == 0) return nullptr;
  one.textureWidth = PowerOfTwoAtLeast(one.picture.width);
  one.textureHeight = PowerOfTwoAtLeast(one.picture.height);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  one.texture = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, one.textureWidth, one.textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, one.picture.width, one.picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  one.picture.rgba.data());
  if (made.size() >= MostKept) {
    GLuint oldest = made.front().texture;
    glDeleteTextures(1, &oldest);
    made.erase(made.begin());
  }
  made.push_back(std::move(one));
  return &made.back();
}

void OverlayLayer::DrawPicture(const Made& one, int left, int top) {
  const float s = float(one.picture.width) / float(one.textureWidth);
  const float t = float(one.picture.height) / float(one.textureHeight);
  const int right = left + one.picture.width, bottom = top + one.picture.height;
  glBindTexture(GL_TEXTURE_2D, one.texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2i(left, top);
  glTexCoord2f(s, 0);
  glVertex2i(right, top);
  glTexCoord2f(s, t);
  glVertex2i(right, bottom);
  glTexCoord2f(0, t);
  glVertex2i(left, bottom);
  glEnd();
}

void OverlayLayer::Draw(const std::vector<TextBlock>& blocks, const std::vector<PlacedText>& placed, int windowWidth,
                        int windowHeight) {
  const bool any = std::any_of(blocks.begin(), blocks.end(), [](const TextBlock& b) { return !b.empty(); }) ||
                   std::any_of(placed.begin(), placed.end(), [](const PlacedText& p) { return !p.lines.empty(); });
  if (!any || windowWidth <= 2 * Gap || windowHeight <= 0 || !OpenFace()) return;

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Window coordinates, y down: a picture's first row at its top.
  glOrtho(0, windowWidth, windowHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDepthMask(GL_FALSE);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);

  int top = Gap;
  for (const TextBlock& block : blocks) {
    if (block.empty() || top >= windowHeight) continue;
    const Made* one = MadeFor(block, windowWidth - 2 * Gap);
    if (!one) continue;
    DrawPicture(*one, Gap, top);
    top += one->picture.height + Gap;
  }
  for (const PlacedText& text : placed) {
    if (text.lines.empty()) continue;
    const Made* one = MadeFor(text.lines, windowWidth - 2 * Gap);
    if (!one) continue;
    const int left = std::clamp(text.x, 0, std::max(0, windowWidth - one->picture.width));
    const int at = std::clamp(text.y, 0, std::max(0, windowHeight - one->picture.height));
    DrawPicture(*one, left, at);
  }

  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();  // the matrix mode and the bound texture come back with it
}
