// morvic-render GAMEFOLDER --all KIND -o DIR: every file of a kind, found as the
// launcher finds them (archives included), one PNG each (a minimap BMP with
// --minimap), index.json and sheet.png.
#pragma once

#include <string>

#include "tools/render/RenderOptions.h"

// The PNG name for a listed file: its path below the kind's folder, separators
// as '_', with ".png" added (so a.rsm and a.rsm2 keep apart).
std::string PictureNameFor(const std::string& item, BatchKind kind);
// A minimap's name as the game names it: the map's name without .rsw (or .gnd),
// with ".bmp"; suffix (as "-2") keeps two maps of one name apart.
std::string MinimapNameFor(const std::string& item, const std::string& suffix = "");

// The exit code: 0 every file drawn, 1 any file failed (all others are still
// drawn) or the outputs could not be written, 2 the folder gave no files at all.
int RenderBatch(const RenderOptions& options);
