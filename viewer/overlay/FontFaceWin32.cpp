// stb_truetype over a TrueType font of Windows itself: Debian builds no FreeType
// for MinGW, and every Windows has these faces in its Fonts folder.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "gamedata/files/NativeFile.h"
#include "viewer/overlay/FontFace.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {

const char* const FontNames[] = {"segoeui.ttf", "tahoma.ttf", "arial.ttf"};

std::string FontsFolder() {
  const char* windows = std::getenv("WINDIR");
  return std::string(windows && *windows ? windows : "C:\\Windows") + "\\Fonts\\";
}

}  // namespace

struct FontFace::Impl {
  std::vector<uint8_t> bytes;  // stb_truetype reads the file in place
  stbtt_fontinfo info{};
  float scale = 0;
  int ascent = 0, lineHeight = 0;
};

std::string FindTextFont() {
  for (const char* name : FontNames) {
    const std::string path = FontsFolder() + name;
    if (StatNative(path).isFile) return path;
  }
  return std::string();
}

std::string TextFontPlaces() {
  std::string places;
  for (const char* name : FontNames) places += (places.empty() ? "" : " or ") + FontsFolder() + name;
  return places;
}

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

bool FontFace::Open(const std::string& path, int pixelSize, std::string& problem) {
  impl.reset();
  std::string error;
  std::unique_ptr<NativeFile> file = NativeFile::Open(path, error);
  // A font file is a few megabytes; anything far larger is not one.
  if (!file || file->Size() == 0 || file->Size() > (64u << 20)) {
    problem = "the font " + path + " could not be opened" + (error.empty() ? "" : ": " + error);
    return false;
  }
  auto opened = std::make_unique<Impl>();
  opened->bytes.resize(static_cast<size_t>(file->Size()));
  if (!file->ReadAt(0, opened->bytes.data(), opened->bytes.size()) ||
      stbtt_GetFontOffsetForIndex(opened->bytes.data(), 0) < 0 ||
      !stbtt_InitFont(&opened->info, opened->bytes.data(), stbtt_GetFontOffsetForIndex(opened->bytes.data(), 0))) {
    problem = "the font " + path + " could not be read";
    return false;
  }
  opened->scale = stbtt_ScaleForPixelHeight(&opened->info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&opened->info, &ascent, &descent, &gap);
  opened->ascent = static_cast<int>(std::lround(ascent * opened->scale));
  opened->lineHeight = static_cast<int>(std::lround((ascent - descent + gap) * opened->scale));
  impl = std::move(opened);
  return true;
}

bool FontFace::Ready() const { return impl != nullptr; }
int FontFace::Ascent() const { return impl ? impl->ascent : 0; }
int FontFace::LineHeight() const { return impl ? impl->lineHeight : 0; }

int FontFace::Width(const std::string& text) const {
  if (!impl) return 0;
  float width = 0;
  for (size_t at = 0; at < text.size();) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl->info, static_cast<int>(NextCodePoint(text, at)), &advance, &bearing);
    width += advance * impl->scale;
  }
  return static_cast<int>(std::lround(width));
}

void FontFace::Draw(const std::string& text, int x, int baseline, Coverage& canvas) const {
  if (!impl) return;
  float pen = static_cast<float>(x);
  for (size_t at = 0; at < text.size();) {
    const int code = static_cast<int>(NextCodePoint(text, at));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl->info, code, &advance, &bearing);
    int width = 0, height = 0, left = 0, top = 0;
    unsigned char* glyph =
        stbtt_GetCodepointBitmap(&impl->info, impl->scale, impl->scale, code, &width, &height, &left, &top);
    const int originX = static_cast<int>(std::lround(pen)) + left;
    for (int row = 0; glyph && row < height; ++row) {
      const int y = baseline + top + row;
      if (y < 0 || y >= canvas.height) continue;
      for (int column = 0; column < width; ++column) {
        const int px = originX + column;
        if (px < 0 || px >= canvas.width) continue;
        uint8_t& out = canvas.alpha[static_cast<size_t>(y * canvas.width + px)];
        out = std::max(out, glyph[row * width + column]);
      }
    }
    if (glyph) stbtt_FreeBitmap(glyph, nullptr);
    pen += advance * impl->scale;
  }
}
