// A ground file (GND) as plain records: a grid of cells, each with four corner
// heights and up to three textured surfaces (its top and two walls), the names
// of the textures the surfaces use and, from 1.8, the map's water.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/GameLimits.h"
#include "gamedata/formats/FileFormat.h"
#include "gamedata/formats/GroundCell.h"
#include "gamedata/formats/GroundSurface.h"
#include "gamedata/formats/WaterSettings.h"

struct GndData {
  FileVersion version;
  int32_t width = 0;   // cells per row
  int32_t height = 0;  // rows
  // The size the file's header gives, whatever of it the file holds (width and height count the cells read).
  int32_t fileWidth = 0, fileHeight = 0;
  int32_t textureCount = 0;
  std::vector<std::string> textureNames;  // up to the first NUL of each 40-byte field
  std::vector<GroundCell> cells;  // row-major: row r, column c at r * width + c
  std::vector<GroundSurface> surfaces;
  int32_t surfaceCount = 0;
  std::vector<std::array<uint8_t, 256>> lightmaps;  // kept as read; drawing doesn't use them
  int32_t lightmapCount = 0;

  // From 1.8 the water follows the cells: a default record, then the map split
  // into waterColumns x waterRows zones, row by row. A 1.8 file stores only each
  // zone's level; its other fields come from the default record.
  bool hasWater = false;
  WaterSettings water;
  int32_t waterColumns = 0;  // as stored
  int32_t waterRows = 0;
  std::vector<WaterSettings> waterZones;  // the whole zones the file holds, at most columns x rows

  // The surface an index from a cell names; null for -1 and anything outside the table.
  const GroundSurface* SurfaceAt(int32_t index) const;
};

// "GRGN" in the versions whose layout ParseGnd follows.
extern const FileFormat GndFormat;

// Reads a ground file's bytes into ground. Counts are not trusted: a table the
// file can't hold keeps the whole records there are and ends the reading, and a
// short cell table keeps its whole rows (and then no water is read). Bytes after
// the cells of a 1.7 file are not read. A file that is not a ground file, or of
// a version not in GndFormat, leaves ground empty, and so does one wider or
// longer than MaxGroundSide (TooLarge).
[[nodiscard]] ReadResult ParseGnd(const uint8_t* data, size_t size, GndData& ground);
