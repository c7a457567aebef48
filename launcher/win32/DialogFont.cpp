#include "launcher/win32/DialogFont.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Faces of Korean fonts in the order they are taken: Windows' own, then those of
// Linux distributions (a Wine prefix sees the system's fonts).
const wchar_t* const kKoreanFaces[] = {L"Malgun Gothic", L"Gulim",       L"Dotum",   L"Noto Sans CJK KR", L"Noto Sans KR",
                                       L"NanumGothic",   L"NanumBarunGothic", L"UnDotum", L"Baekmuk Gulim"};

// Whether two characters drawn in font look different. Drawn, not looked up, so
// the system's links to other fonts count.
bool DrawnApart(HFONT font, wchar_t first, wchar_t second) {
  constexpr int kSide = 64;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kSide;
  info.bmiHeader.biHeight = -kSide;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // Made after the bitmap, so it lets go of it before the bitmap goes.
  MemoryDc dc;
  // Nothing to tell it by: the font is taken as it is.
  if (!bitmap || !bits || !dc.Get()) return true;
  dc.Select(bitmap.get());
  SelectObject(dc.Get(), font);
  SetTextColor(dc.Get(), RGB(0, 0, 0));
  SetBkColor(dc.Get(), RGB(255, 255, 255));
  auto picture = [&](wchar_t character) {
    RECT all{0, 0, kSide, kSide};
    ExtTextOutW(dc.Get(), 2, 2, ETO_OPAQUE, &all, &character, 1, nullptr);
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    return std::vector<uint32_t>(pixels, pixels + kSide * kSide);
  };
  return picture(first) != picture(second);
}

// A font that has no Hangul draws the same missing-glyph box (or nothing) for "가" and "각".
bool DrawsHangul(HFONT font) { return DrawnApart(font, L'\uAC00', L'\uAC01'); }

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  // "@" faces are the vertical forms.
  if (font->lfFaceName[0] != L'@') reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
  return 1;
}

// The installed faces with Korean characters, known ones first in their order.
std::vector<std::wstring> KoreanFaces() {
  std::vector<std::wstring> installed;
  HDC screen = GetDC(nullptr);
  if (!screen) return installed;
  LOGFONTW wanted{};
  wanted.lfCharSet = HANGUL_CHARSET;
  EnumFontFamiliesExW(screen, &wanted, AddFace, reinterpret_cast<LPARAM>(&installed), 0);
  ReleaseDC(nullptr, screen);
  std::sort(installed.begin(), installed.end());
  installed.erase(std::unique(installed.begin(), installed.end()), installed.end());
  std::vector<std::wstring> faces;
  for (const wchar_t* known : kKoreanFaces)
    if (std::find(installed.begin(), installed.end(), known) != installed.end()) faces.push_back(known);
  for (const std::wstring& face : installed)
    if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  return faces;
}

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

FontHandle KoreanNamesFont(HFONT font) {
  if (!font || DrawsHangul(font)) return FontHandle();
  LOGFONTW like{};
  if (GetObjectW(font, sizeof like, &like) == 0) return FontHandle();
  for (const std::wstring& face : KoreanFaces()) {
    LOGFONTW korean = like;
    korean.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(korean.lfFaceName, face.c_str(), LF_FACESIZE);
    FontHandle made(CreateFontIndirectW(&korean));
    if (made && DrawsHangul(made.get())) return made;
  }
  return FontHandle();
}

bool HasHangul(const std::wstring& text) {
  for (wchar_t c : text)
    if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F)) return true;
  return false;
}

SIZE CaptionExtent(HDC dc, const std::wstring& caption) {
  RECT bounds{0, 0, 0, 0};
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}
