#include "tools/render/ContactSheet.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "viewer/overlay/FontFace.h"
#include "viewer/overlay/TextPanel.h"

namespace {

class LabelWriter {
 public:
  explicit LabelWriter(const std::string& fontPath, std::string& problem) {
    face.Open(fontPath, Sheet::LabelPixels, problem);
  }

  bool Ready() const { return face.Ready(); }

  // Writes text in black centred in the box, cut with "..." where it is too wide.
  void Write(Picture& sheet, const std::string& text, int left, int top, int width, int height) {
    const std::string shown = FitText(face, text, width);
    Coverage label(width, height);
    const int pen = std::max(0, (width - face.Width(shown)) / 2);
    const int baseline = (height + Sheet::LabelPixels) / 2 - 2;
    face.Draw(shown, pen, baseline, label);
    for (int y = 0; y < height && top + y < sheet.height; ++y) {
      for (int x = 0; x < width && left + x < sheet.width; ++x) {
        const unsigned coverage = label.alpha[static_cast<size_t>(y * width + x)];
        if (coverage == 0) continue;
        uint8_t* pixel = sheet.At(left + x, top + y);
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(pixel[c] * (255 - coverage) / 255);
      }
    }
  }

 private:
  FontFace face;
};

}  // namespace

void SheetSize(size_t count, int& width, int& height) {
  size_t columns = std::max<size_t>(1, std::min<size_t>(count, Sheet::Columns));
  size_t rows = std::max<size_t>(1, (count + columns - 1) / columns);
  width = static_cast<int>(columns) * Sheet::CellWidth;
  height = static_cast<int>(rows) * Sheet::CellHeight;
}

std::string FindLabelFont() { return FindTextFont(); }

std::string LabelFontPlaces() { return TextFontPlaces(); }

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
