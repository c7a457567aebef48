// Where both launcher windows place the list and its filter box, in twips of the
// client area. The list keeps its left, top and width; the filter box takes a
// strip from the foot of the list's height, so nothing else moves.
#pragma once

struct TwipsPlace {
  int left, top, width, height;
};

// The list's place before the filter box took its strip: 120, 1080, 5415 x 2010.
inline constexpr int kListBottom = 1080 + 2010;
inline constexpr int kFilterGap = 60;
// As tall as the path box.
inline constexpr TwipsPlace kFilterPlace{120, kListBottom - 285, 5415, 285};
inline constexpr TwipsPlace kList1Place{120, 1080, 5415, kFilterPlace.top - kFilterGap - 1080};
