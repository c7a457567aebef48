// One picture of a batch's pictures in a grid, each with its name under it,
// written with the viewer's text drawing (viewer/overlay/FontFace.h).
#pragma once

#include <string>
#include <vector>

#include "tools/render/Picture.h"

namespace Sheet {
constexpr int Columns = 6;        // at most; fewer pictures make one shorter row
constexpr int ThumbWidth = 200;   // each picture shrunk to fit, keeping its shape
constexpr int ThumbHeight = 150;
constexpr int LabelHeight = 20;
constexpr int Margin = 6;
constexpr int CellWidth = ThumbWidth + 2 * Margin;
constexpr int CellHeight = ThumbHeight + LabelHeight + 2 * Margin;
constexpr int LabelPixels = 12;   // the font's size
// A whole game folder's models would make a sheet of gigabytes: past this many
// pictures the sheet shows the first ones (the index lists them all).
constexpr size_t MaxItems = 600;
}  // namespace Sheet

// The sheet's size for count pictures (one empty cell for none).
void SheetSize(size_t count, int& width, int& height);

// The font file the labels are written in, from the font package's own folder;
// empty when it is not installed.
std::string FindLabelFont();
// Where it is looked for, for the message when it is missing.
std::string LabelFontPlaces();

struct SheetItem {
  std::string label;  // UTF-8
  const Picture* picture = nullptr;  // null: a failed file, an empty cell with its name
};

// The grid; labels are left out (and problem says why) when the font can't be used.
Picture MakeContactSheet(const std::vector<SheetItem>& items, const std::string& fontPath, std::string& problem);
