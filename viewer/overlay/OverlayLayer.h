// What is drawn over the scene, after it and before the swap, in window
// coordinates: blocks of text (a scene's notice, the key list) from the
// window's top left, one under the other. Every GL state it touches is saved
// and put back; with nothing to show it makes no GL call at all, so the
// picture stays the scene's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/overlay/FontFace.h"
#include "viewer/overlay/TextPanel.h"

using TextBlock = std::vector<std::string>;

// A block drawn with its top left at a point of the window (a label beside a marker).
struct PlacedText {
  TextBlock lines;
  int x = 0, y = 0;
};

class OverlayLayer {
 public:
  // The size text is drawn at, in pixels.
  static constexpr int TextPixels = 14;

  // Draws the blocks that have lines into a window of the given client size.
  void Draw(const std::vector<TextBlock>& blocks, int windowWidth, int windowHeight) {
    Draw(blocks, {}, windowWidth, windowHeight);
  }
  // The same, and blocks at their own places, kept inside the window.
  void Draw(const std::vector<TextBlock>& blocks, const std::vector<PlacedText>& placed, int windowWidth,
            int windowHeight);
  // Drops the textures made so far without deleting them: their context is gone (F1 made a new one).
  void Forget() { made.clear(); }

 private:
  struct Made {
    TextBlock lines;
    int maxWidth = 0;
    OverlayPicture picture;
    uint32_t texture = 0;
    int textureWidth = 0, textureHeight = 0;  // powers of two, as OpenGL 1.1 wants them
  };
  const Made* MadeFor(const TextBlock& lines, int maxWidth);
  bool OpenFace();
  void DrawPicture(const Made& one, int left, int top);

  FontFace face;
  bool faceTried = false;
  std::vector<Made> made;  // the pictures of the blocks shown lately, each in its texture
};
