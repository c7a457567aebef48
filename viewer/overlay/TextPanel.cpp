#include "viewer/overlay/TextPanel.h"

#include <algorithm>

namespace {

constexpr int Margin = 6;
constexpr uint8_t PanelAlpha = 170;  // enough to read white text over a white fog
constexpr uint8_t PanelGrey = 24;

}  // namespace

std::string FitText(const FontFace& face, const std::string& text, int width) {
  if (face.Width(text) <= width) return text;
  std::string shown = text;
  while (!shown.empty()) {
    shown.pop_back();
    // Back to the start of a character.
    while (!shown.empty() && (static_cast<uint8_t>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
    if (!shown.empty() && static_cast<uint8_t>(shown.back()) >= 0xC0) shown.pop_back();
    if (face.Width(shown + "...") <= width) return shown + "...";
  }
  return std::string();
}

OverlayPicture MakeTextPanel(const FontFace& face, const std::vector<std::string>& lines, int maxWidth) {
  OverlayPicture picture;
  if (lines.empty() || !face.Ready() || maxWidth <= 2 * Margin) return picture;
  std::vector<std::string> shown;
  int textWidth = 0;
  for (const std::string& line : lines) {
    shown.push_back(FitText(face, line, maxWidth - 2 * Margin));
    textWidth = std::max(textWidth, face.Width(shown.back()));
  }
  const int lineHeight = std::max(1, face.LineHeight());
  Coverage text(textWidth + 2 * Margin, static_cast<int>(shown.size()) * lineHeight + 2 * Margin);
  for (size_t i = 0; i < shown.size(); ++i)
    face.Draw(shown[i], Margin, Margin + static_cast<int>(i) * lineHeight + face.Ascent(), text);

  picture.width = text.width;
  picture.height = text.height;
  picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
  for (size_t i = 0; i < text.alpha.size(); ++i) {
    const unsigned cover = text.alpha[i];
    const uint8_t grey = static_cast<uint8_t>(PanelGrey + (255u - PanelGrey) * cover / 255u);
    uint8_t* pixel = &picture.rgba[i * 4];
    pixel[0] = pixel[1] = pixel[2] = grey;
    pixel[3] = static_cast<uint8_t>(PanelAlpha + (255u - PanelAlpha) * cover / 255u);
  }
  return picture;
}
