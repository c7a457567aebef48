// Form layouts are given in twips (1/1440 inch): 15 twips are one pixel at 96 DPI.
#pragma once

#include <windows.h>

struct ScreenDpi {
  int x = 96;
  int y = 96;
};

// The screen's logical DPI; the launcher asks to be DPI aware, so this is the real one.
inline ScreenDpi SystemDpi() {
  ScreenDpi dpi;
  if (HDC screen = GetDC(nullptr)) {
    dpi.x = GetDeviceCaps(screen, LOGPIXELSX);
    dpi.y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}

inline int Twips(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

// A control's place in twips: left and top from the client area.
struct TwipsBox {
  int left;
  int top;
  int width;
  int height;
};

inline RECT PixelRect(const TwipsBox& box, const ScreenDpi& dpi) {
  const int left = Twips(box.left, dpi.x);
  const int top = Twips(box.top, dpi.y);
  return RECT{left, top, left + Twips(box.width, dpi.x), top + Twips(box.height, dpi.y)};
}
