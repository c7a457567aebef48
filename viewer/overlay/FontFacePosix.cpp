// FreeType over the DejaVu faces of fonts-dejavu-core.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

#include "viewer/overlay/FontFace.h"

namespace {

// The condensed face first: names are long.
const char* const FontPlaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::string FindTextFont() {
  for (const char* place : FontPlaces) {
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) return place;
  }
  return std::string();
}

std::string TextFontPlaces() {
  std::string places;
  for (const char* place : FontPlaces) places += (places.empty() ? "" : " or ") + std::string(place);
  return places;
}

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

bool FontFace::Open(const std::string& path, int pixelSize, std::string& problem) {
  impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    impl->library = nullptr;
    impl.reset();
    problem = "FreeType could not start";
    return false;
  }
  if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
    impl->face = nullptr;
    impl.reset();
    problem = "the font " + path + " could not be opened";
    return false;
  }
  FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize));
  return true;
}

bool FontFace::Ready() const { return impl && impl->face; }

int FontFace::Ascent() const { return Ready() ? static_cast<int>(impl->face->size->metrics.ascender >> 6) : 0; }

int FontFace::LineHeight() const { return Ready() ? static_cast<int>(impl->face->size->metrics.height >> 6) : 0; }

int FontFace::Width(const std::string& text) const {
  if (!Ready()) return 0;
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    const uint32_t code = NextCodePoint(text, at);
    if (FT_Load_Char(impl->face, code, FT_LOAD_DEFAULT) == 0)
      width += static_cast<int>(impl->face->glyph->advance.x >> 6);
  }
  return width;
}

void FontFace::Draw(const std::string& text, int x, int baseline, Coverage& canvas) const {
  if (!Ready()) return;
  int pen = x;
  for (size_t at = 0; at < text.size();) {
    const uint32_t code = NextCodePoint(text, at);
    if (FT_Load_Char(impl->face, code, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = impl->face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
      if (y < 0 || y >= canvas.height) continue;
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const int px = pen + glyph->bitmap_left + static_cast<int>(column);
        if (px < 0 || px >= canvas.width) continue;
        const uint8_t value = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
        uint8_t& out = canvas.alpha[static_cast<size_t>(y * canvas.width + px)];
        out = std::max(out, value);
      }
    }
    pen += static_cast<int>(glyph->advance.x >> 6);
  }
}
