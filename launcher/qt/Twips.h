// Form layouts are given in twips (1/1440 inch): 15 twips are one pixel at 96 DPI.
#pragma once

#include <QRect>
#include <QtGlobal>

inline int Twips(int twips, int dpi) { return qRound(twips * dpi / 1440.0); }

inline QRect TwipsRect(int left, int top, int width, int height, int dpiX, int dpiY) {
  return QRect(Twips(left, dpiX), Twips(top, dpiY), Twips(width, dpiX), Twips(height, dpiY));
}
