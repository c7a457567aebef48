#include "launcher/win32/DialogFont.h"

namespace {

LOGFONTW MessageLogFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return metrics.lfMessageFont;
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  return font;
}

}  // namespace

int MessageFontHalfPoints(int dpiY) {
  LOGFONTW font = MessageLogFont();
  if (font.lfHeight < 0) return MulDiv(-font.lfHeight, 144, dpiY);
  // A positive height is the cell's, internal leading included: ask the font for its em.
  FontHandle made(CreateFontIndirectW(&font));
  HDC screen = GetDC(nullptr);
  int halfPoints = 18;
  if (made && screen) {
    HGDIOBJ previous = SelectObject(screen, made.get());
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(screen, &metrics)) halfPoints = MulDiv(metrics.tmHeight - metrics.tmInternalLeading, 144, dpiY);
    SelectObject(screen, previous);
  }
  if (screen) ReleaseDC(nullptr, screen);
  return halfPoints;
}

FontHandle MessageFont(int halfPoints, int dpiY) {
  LOGFONTW font = MessageLogFont();
  font.lfHeight = -MulDiv(halfPoints, dpiY, 144);
  font.lfWidth = 0;
  return FontHandle(CreateFontIndirectW(&font));
}

SIZE CaptionExtent(HDC dc, const std::wstring& caption) {
  RECT bounds{0, 0, 0, 0};
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}
