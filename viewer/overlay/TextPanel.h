// Lines of text as a picture to lay over the scene: light text on a dark,
// half-transparent panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/overlay/FontFace.h"

// RGBA, top row first, alpha not premultiplied.
struct OverlayPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
};

// The lines one under the other with a margin all round; lines longer than
// maxWidth pixels are cut with "...". Nothing (0 x 0) without lines or a ready face.
OverlayPicture MakeTextPanel(const FontFace& face, const std::vector<std::string>& lines, int maxWidth);

// text cut, never inside a character, with "..." so that it is at most width pixels wide.
std::string FitText(const FontFace& face, const std::string& text, int width);
