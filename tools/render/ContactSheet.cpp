#include "tools/render/ContactSheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

// The paths fonts-dejavu-core installs, the condensed face first: names are long.
const char* const FontPlaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// The next code point of UTF-8 text; a broken sequence gives U+FFFD and moves one byte.
uint32_t NextCodePoint(const std::string& text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t first = byte(at);
  int length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : (first >> 3) == 30 ? 4 : 0;
  if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
    ++at;
    return 0xFFFD;
  }
  uint32_t code = length == 1 ? first : (first & (0xFF >> (length + 1)));
  for (int i = 1; i < length; ++i) {
    uint8_t next = byte(at + static_cast<size_t>(i));
    if ((next >> 6) != 2) {
      ++at;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += static_cast<size_t>(length);
  return code;
}

class LabelWriter {
 public:
  explicit LabelWriter(const std::string& fontPath, std::string& problem) {
    if (FT_Init_FreeType(&library) != 0) {
      problem = "FreeType could not start";
      return;
    }
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
      problem = "the font " + fontPath + " could not be opened";
      face = nullptr;
      return;
    }
    FT_Set_Pixel_Sizes(face, 0, Sheet::LabelPixels);
  }
  ~LabelWriter() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  LabelWriter(const LabelWriter&) = delete;
  LabelWriter& operator=(const LabelWriter&) = delete;

  bool Ready() const { return face != nullptr; }

  // Writes text in black centred in the box, cut with "..." where it is too wide.
  void Write(Picture& sheet, const std::string& text, int left, int top, int width, int height) {
    std::string shown = text;
    while (!shown.empty() && Width(shown) > width) {
      shown = shown.substr(0, shown.size() - 1);
      // Never cut inside a character.
      while (!shown.empty() && (static_cast<uint8_t>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
      if (!shown.empty() && static_cast<uint8_t>(shown.back()) >= 0xC0) shown.pop_back();
      if (Width(shown + "...") <= width) {
        shown += "...";
        break;
      }
    }
    int pen = left + std::max(0, (width - Width(shown)) / 2);
    int baseline = top + (height + Sheet::LabelPixels) / 2 - 2;
    for (size_t at = 0; at < shown.size();) {
      uint32_t code = NextCodePoint(shown, at);
      if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot glyph = face->glyph;
      const FT_Bitmap& bitmap = glyph->bitmap;
      for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned column = 0; column < bitmap.width; ++column) {
          int x = pen + glyph->bitmap_left + static_cast<int>(column);
          int y = baseline - glyph->bitmap_top + static_cast<int>(row);
          if (x < left || x >= left + width || y < top || y >= top + height || x >= sheet.width || y >= sheet.height)
            continue;
          uint8_t coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
          uint8_t* pixel = sheet.At(x, y);
          for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(pixel[c] * (255 - coverage) / 255);
        }
      }
      pen += static_cast<int>(glyph->advance.x >> 6);
    }
  }

 private:
  int Width(const std::string& text) {
    int width = 0;
    for (size_t at = 0; at < text.size();) {
      uint32_t code = NextCodePoint(text, at);
      if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0) width += static_cast<int>(face->glyph->advance.x >> 6);
    }
    return width;
  }

  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

}  // namespace

void SheetSize(size_t count, int& width, int& height) {
  size_t columns = std::max<size_t>(1, std::min<size_t>(count, Sheet::Columns));
  size_t rows = std::max<size_t>(1, (count + columns - 1) / columns);
  width = static_cast<int>(columns) * Sheet::CellWidth;
  height = static_cast<int>(rows) * Sheet::CellHeight;
}

std::string FindLabelFont() {
  for (const char* place : FontPlaces) {
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) return place;
  }
  return std::string();
}

std::string LabelFontPlaces() {
  std::string places;
  for (const char* place : FontPlaces) places += (places.empty() ? "" : " or ") + std::string(place);
  return places;
}

Picture MakeContactSheet(const std::vector<SheetItem>& items, const std::string& fontPath, std::string& problem) {
  int width = 0, height = 0;
  SheetSize(items.size(), width, height);
  Picture sheet(width, height, 255);
  std::unique_ptr<LabelWriter> labels;
  if (fontPath.empty()) {
    problem = "no font for the contact sheet's names: install fonts-dejavu-core (" + LabelFontPlaces() + ")";
  } else {
    labels = std::make_unique<LabelWriter>(fontPath, problem);
    if (!labels->Ready()) labels.reset();
  }
  for (size_t i = 0; i < items.size(); ++i) {
    int left = static_cast<int>(i % Sheet::Columns) * Sheet::CellWidth + Sheet::Margin;
    int top = static_cast<int>(i / Sheet::Columns) * Sheet::CellHeight + Sheet::Margin;
    if (items[i].picture && !items[i].picture->rgb.empty()) {
      Picture thumb = ShrinkToFit(*items[i].picture, Sheet::ThumbWidth, Sheet::ThumbHeight);
      int x0 = left + (Sheet::ThumbWidth - thumb.width) / 2, y0 = top + (Sheet::ThumbHeight - thumb.height) / 2;
      for (int y = 0; y < thumb.height; ++y)
        std::copy_n(thumb.At(0, y), static_cast<size_t>(thumb.width) * 3, sheet.At(x0, y0 + y));
    } else {
      // A failed file: a grey cell, so the gap is seen as one.
      for (int y = 0; y < Sheet::ThumbHeight; ++y)
        std::fill_n(sheet.At(left, top + y), static_cast<size_t>(Sheet::ThumbWidth) * 3, uint8_t(200));
    }
    if (labels) labels->Write(sheet, items[i].label, left, top + Sheet::ThumbHeight, Sheet::ThumbWidth, Sheet::LabelHeight);
  }
  return sheet;
}
