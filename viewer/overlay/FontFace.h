// Text rasterized from a font file of the system: FreeType over DejaVu (from
// fonts-dejavu-core) on Linux; on Windows, where Debian builds no FreeType for
// MinGW, stb_truetype over the system's own TrueType fonts. What comes out is
// coverage (0 to 255 per pixel), for whoever draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An 8-bit coverage picture, top row first.
struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width * height

  Coverage() = default;
  Coverage(int widthIn, int heightIn)
      : width(widthIn), height(heightIn), alpha(static_cast<size_t>(widthIn) * static_cast<size_t>(heightIn), 0) {}
};

// The font file text is written in: the first of TextFontPlaces that exists; empty when none does.
std::string FindTextFont();
// Where it is looked for, for the message when none is there.
std::string TextFontPlaces();

class FontFace {
 public:
  FontFace();
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Opens the font file at a size in pixels; false, with problem saying why, when it can't be used.
  bool Open(const std::string& path, int pixelSize, std::string& problem);
  bool Ready() const;

  // Pixels from the top of a line to its baseline, and from one baseline to the next.
  int Ascent() const;
  int LineHeight() const;
  // How far the pen moves over UTF-8 text (a broken sequence counts as U+FFFD).
  int Width(const std::string& text) const;
  // Adds the glyphs of UTF-8 text into canvas, the pen starting at (x, baseline);
  // where glyphs overlap the larger coverage is kept. Nothing outside canvas is touched.
  void Draw(const std::string& text, int x, int baseline, Coverage& canvas) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// The next code point of UTF-8 text at at, which moves past it; a broken sequence gives U+FFFD and moves one byte.
uint32_t NextCodePoint(const std::string& text, size_t& at);
