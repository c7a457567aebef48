// Writer for ground files (GND), for test fixtures and the demo data. Fields the
// viewer skips are written as the game's own files have them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/formats/GroundCell.h"
#include "gamedata/formats/GroundSurface.h"
#include "gamedata/formats/WaterSettings.h"

struct GndFile {
  uint8_t minor = 7;  // version 1.minor: 1.8 and 1.9 have water after the cells
  int32_t width = 0;
  int32_t height = 0;
  // Texture file names, each in a 40-byte field: a name of 40 characters or more
  // fills the field without a NUL (and is cut at 40).
  std::vector<std::string> textures;
  int32_t lightmapCount = 0;  // blocks of 256 bytes; block i is filled with the byte i & 0xFF
  // Slices written as they are, in place of the filled blocks, when there are any.
  std::vector<std::array<uint8_t, 256>> lightmaps;
  std::vector<GroundSurface> surfaces;
  std::vector<GroundCell> cells;  // row by row; normally width x height of them

  // Counts written in place of the table sizes, for files that claim more (or
  // less) than they hold. The tables themselves are written as they are.
  std::optional<int32_t> textureCountField;
  std::optional<int32_t> lightmapCountField;
  std::optional<int32_t> surfaceCountField;

  // 1.8 and 1.9: the default water record, the zone columns and rows, then per
  // zone its level (1.8) or its whole record (1.9).
  WaterSettings water;
  int32_t waterColumns = 1;
  int32_t waterRows = 1;
  std::vector<WaterSettings> waterZones;  // normally columns x rows of them
  std::vector<uint8_t> trailing;          // after everything else
};

// Where each part of the written file begins.
struct GndLayout {
  size_t textureTable;   // 26: the end of the fixed part
  size_t lightmapCount;  // the lightmap count and its 12 skipped bytes
  size_t lightmaps;
  size_t surfaceCount;
  size_t surfaces;
  size_t cells;
  size_t water;  // the default water record (1.8 and 1.9), else the end of the cells
  size_t end;
};

std::vector<uint8_t> WriteGnd(const GndFile& file);
GndLayout LayoutOfGnd(const GndFile& file);

// A surface showing the whole texture: corner 0 at (0, 0), 1 at (1, 0), 2 at (0, 1), 3 at (1, 1);
// lightmap slice 0, colour white.
GroundSurface WholeTextureSurface(uint16_t textureIndex);
GroundCell MakeGroundCell(float h0, float h1, float h2, float h3, int32_t top = -1, int32_t front = -1,
                          int32_t right = -1);

// A flat ground (all heights 0) with one surface per texture; the cell in row r
// and column c shows texture (r * width + c) modulo the number of textures on its
// top. Without textures no cell has a surface.
GndFile FlatGnd(int32_t width, int32_t height, const std::vector<std::string>& textures);
