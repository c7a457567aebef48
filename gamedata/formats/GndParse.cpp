// Reading a ground file. The file is little-endian and read front to back:
//   6 header (signature and version), width, height, 4 skipped, texture count, 4 skipped (the entry size,
//   always taken as 80), texture entries (40-byte name, 40 skipped),
//   lightmap count, 12 skipped, 256-byte lightmaps, surface count, 40-byte
//   surfaces, then width x height 28-byte cells row by row. From 1.8 the water
//   follows: a 24-byte default record (level, type, wave height, speed, pitch,
//   texture cycle), the zone columns and rows, then per zone its level (1.8) or
//   a whole 24-byte record (1.9). Nothing after that is read.
#include "gamedata/ByteCursor.h"
#include "gamedata/formats/GndData.h"

namespace {

constexpr size_t TextureEntrySize = 80;
constexpr size_t TextureNameSize = 40;
constexpr size_t LightmapSize = 256;
constexpr size_t SurfaceSize = 40;
constexpr size_t CellSize = 28;
constexpr size_t WaterRecordSize = 24;

// The whole records of a table of count: all of them when they fit. Otherwise the
// file ends inside this table (or the count is negative), so the whole records
// left are kept and complete turns false: nothing after the table is there to read.
// Never negative, and at most count, so the counts it gives are sizes as they stand.
int32_t TableRecords(const ByteCursor& cursor, int32_t count, size_t recordSize, bool& complete) {
  complete = cursor.Fits(count, recordSize);
  return static_cast<int32_t>(cursor.WholeRecords(count, recordSize));
}

GroundSurface ReadSurface(ByteCursor& cursor) {
  GroundSurface surface;
  for (float& u : surface.u) u = cursor.ReadFloat();
  for (float& v : surface.v) v = cursor.ReadFloat();
  surface.textureIndex = cursor.ReadUInt16();
  surface.lightmapIndex = cursor.ReadUInt16();
  cursor.Read(surface.color, sizeof surface.color);
  return surface;
}

WaterSettings ReadWater(ByteCursor& cursor) {
  WaterSettings water;
  water.level = cursor.ReadFloat();
  water.type = cursor.ReadInt32();
  water.waveHeight = cursor.ReadFloat();
  water.waveSpeed = cursor.ReadFloat();
  water.wavePitch = cursor.ReadFloat();
  water.textureCycle = cursor.ReadInt32();
  return water;
}

// The water after the cells of a 1.8 or 1.9 file.
void ReadGroundWater(ByteCursor& cursor, bool levelsOnly, GndData& ground) {
  if (!cursor.Fits(1, WaterRecordSize + 8)) return;
  ground.hasWater = true;
  ground.water = ReadWater(cursor);
  ground.waterColumns = cursor.ReadInt32();
  ground.waterRows = cursor.ReadInt32();
  if (ground.waterColumns <= 0 || ground.waterRows <= 0) return;
  int64_t zones = static_cast<int64_t>(ground.waterColumns) * ground.waterRows;
  size_t zoneSize = levelsOnly ? 4 : WaterRecordSize;
  const size_t whole = cursor.WholeRecords(zones, zoneSize);
  ground.waterZones.reserve(whole);
  for (size_t i = 0; i < whole; ++i) {
    if (levelsOnly) {
      ground.waterZones.push_back(ground.water);
      ground.waterZones.back().level = cursor.ReadFloat();
    } else {
      ground.waterZones.push_back(ReadWater(cursor));
    }
  }
}

GroundCell ReadCell(ByteCursor& cursor) {
  GroundCell cell;
  for (float& h : cell.heights) h = cursor.ReadFloat();
  cell.topSurface = cursor.ReadInt32();
  cell.frontSurface = cursor.ReadInt32();
  cell.rightSurface = cursor.ReadInt32();
  return cell;
}

}  // namespace

const GroundSurface* GndData::SurfaceAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= surfaces.size()) return nullptr;
  return &surfaces[static_cast<size_t>(index)];
}

// Before 1.7 the lightmap block and the cells' surface numbers differ; 1.8 and
// 1.9 add water after the cells and change nothing before them.
const FileFormat GndFormat{FileKind::Ground, "GRGN", {{1, 7}, {1, 8}, {1, 9}}};

ReadResult ParseGnd(const uint8_t* data, size_t size, GndData& ground) {
  ground = GndData();
  ByteCursor cursor(data, size);
  ReadResult result = CheckFileHeader(cursor, GndFormat);
  if (!result.Readable()) return result;
  ground.version = result.version;
  int32_t fileWidth = cursor.ReadInt32();
  int32_t fileHeight = cursor.ReadInt32();
  ground.fileWidth = fileWidth;
  ground.fileHeight = fileHeight;
  cursor.Skip(4);
  int32_t fileTextureCount = cursor.ReadInt32();
  cursor.Skip(4);
  if (fileWidth > MaxGroundSide || fileHeight > MaxGroundSide) {
    ground = GndData();
    return ReadResult{ReadStatus::TooLarge, result.version};
  }

  bool complete = true;
  ground.textureCount = TableRecords(cursor, fileTextureCount, TextureEntrySize, complete);
  ground.textureNames.reserve(static_cast<size_t>(ground.textureCount));
  for (int32_t i = 0; i < ground.textureCount; ++i) {
    ground.textureNames.push_back(cursor.ReadFixedName(TextureNameSize));
    cursor.Skip(TextureEntrySize - TextureNameSize);
  }
  if (!complete) return result;

  int32_t fileLightmapCount = cursor.ReadInt32();
  cursor.Skip(12);
  ground.lightmapCount = TableRecords(cursor, fileLightmapCount, LightmapSize, complete);
  ground.lightmaps.resize(static_cast<size_t>(ground.lightmapCount));
  for (auto& lightmap : ground.lightmaps) cursor.Read(lightmap.data(), lightmap.size());
  if (!complete) return result;

  int32_t fileSurfaceCount = cursor.ReadInt32();
  ground.surfaceCount = TableRecords(cursor, fileSurfaceCount, SurfaceSize, complete);
  ground.surfaces.reserve(static_cast<size_t>(ground.surfaceCount));
  for (int32_t i = 0; i < ground.surfaceCount; ++i) ground.surfaces.push_back(ReadSurface(cursor));
  if (!complete) return result;

  // A short cell table keeps the whole rows it has; a partial row is dropped.
  if (fileWidth <= 0 || fileHeight <= 0) return result;
  // A row is a record of width cells (at most MaxGroundSide of them).
  const int32_t rows = static_cast<int32_t>(cursor.WholeRecords(fileHeight, CellSize * static_cast<size_t>(fileWidth)));
  if (rows == 0) return result;
  ground.width = fileWidth;
  ground.height = rows;
  const size_t cellCount = static_cast<size_t>(ground.width) * static_cast<size_t>(ground.height);
  ground.cells.reserve(cellCount);
  for (size_t i = 0; i < cellCount; ++i) ground.cells.push_back(ReadCell(cursor));
  if (rows < fileHeight || result.version == FileVersion{1, 7}) return result;
  ReadGroundWater(cursor, result.version == FileVersion{1, 8}, ground);
  return result;
}
