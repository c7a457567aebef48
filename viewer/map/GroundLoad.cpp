// Reading a ground file. The file is little-endian and read front to back:
//   6 header, width, height, 4 skipped, texture count, 4 skipped (the entry size,
//   always taken as 80), texture entries (40-byte name, 40 skipped),
//   lightmap count, 12 skipped, 256-byte lightmaps, surface count, 40-byte
//   surfaces, then width x height 28-byte cells row by row. Nothing after them is read.
#include "viewer/map/Ground.h"

#include <optional>
#include <vector>

#include "gamedata/ByteCursor.h"
#include "gamedata/GameFiles.h"

namespace {

constexpr size_t HeaderSize = 6;
constexpr size_t TextureEntrySize = 80;
constexpr size_t TextureNameSize = 40;
constexpr size_t LightmapSize = 256;
constexpr size_t SurfaceSize = 40;
constexpr size_t CellSize = 28;

// How many of count records are there: all of them when they fit. Otherwise the
// file ends inside this table (or the count is negative), so the whole records
// left are kept and complete turns false: nothing after the table is there to read.
int32_t WholeRecords(const ByteCursor& cursor, int32_t count, size_t recordSize, bool& complete) {
  complete = cursor.Fits(count, recordSize);
  if (complete) return count;
  if (count < 0) return 0;
  return static_cast<int32_t>(cursor.Remaining() / recordSize);
}

// A name field is the text up to its first NUL, or all 40 bytes when it has none.
std::string ReadName(ByteCursor& cursor) {
  char field[TextureNameSize];
  cursor.Read(field, sizeof field);
  size_t length = 0;
  while (length < sizeof field && field[length] != '\0') ++length;
  return std::string(field, length);
}

GroundSurface ReadSurface(ByteCursor& cursor) {
  GroundSurface surface;
  for (float& u : surface.u) u = cursor.ReadFloat();
  for (float& v : surface.v) v = cursor.ReadFloat();
  surface.textureIndex = cursor.ReadUInt16();
  cursor.Read(surface.unused, sizeof surface.unused);
  return surface;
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

bool Ground::Load(const std::string& gameFolder, const std::string& path, const TextureMaker& maker,
                  GameFiles* files) {
  std::optional<std::vector<uint8_t>> bytes = files ? files->Read(path) : ReadGameFile(path);
  if (!bytes) {
    Clear();
    return true;
  }
  LoadBytes(bytes->data(), bytes->size(), gameFolder, maker);
  return true;
}

void Ground::LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder, const TextureMaker& maker) {
  Clear();
  ByteCursor cursor(data, size);

  cursor.Skip(HeaderSize);
  int32_t fileWidth = cursor.ReadInt32();
  int32_t fileHeight = cursor.ReadInt32();
  cursor.Skip(4);
  int32_t fileTextureCount = cursor.ReadInt32();
  cursor.Skip(4);

  // Textures are made right after their table, before the rest is read.
  bool complete = true;
  textureCount = WholeRecords(cursor, fileTextureCount, TextureEntrySize, complete);
  std::vector<std::string> names;
  names.reserve(textureCount);
  for (int32_t i = 0; i < textureCount; ++i) {
    names.push_back(ReadName(cursor));
    cursor.Skip(TextureEntrySize - TextureNameSize);
  }
  textureIds.assign(textureCount, 0);
  if (textureCount > 0 && maker.generate) maker.generate(textureCount, textureIds.data());
  if (maker.create)
    for (int32_t i = 0; i < textureCount; ++i) maker.create(gameFolder, names[i], textureIds[i], nullptr);
  if (!complete) return;

  int32_t fileLightmapCount = cursor.ReadInt32();
  cursor.Skip(12);
  lightmapCount = WholeRecords(cursor, fileLightmapCount, LightmapSize, complete);
  lightmaps.resize(lightmapCount);
  for (auto& lightmap : lightmaps) cursor.Read(lightmap.data(), lightmap.size());
  if (!complete) return;

  int32_t fileSurfaceCount = cursor.ReadInt32();
  surfaceCount = WholeRecords(cursor, fileSurfaceCount, SurfaceSize, complete);
  surfaces.reserve(surfaceCount);
  for (int32_t i = 0; i < surfaceCount; ++i) surfaces.push_back(ReadSurface(cursor));
  if (!complete) return;

  // A short cell table keeps the whole rows it has; a partial row is dropped.
  if (fileWidth <= 0 || fileHeight <= 0) return;
  int32_t rows = fileHeight;
  if (!cursor.Fits(static_cast<int64_t>(fileWidth) * fileHeight, CellSize))
    rows = static_cast<int32_t>(cursor.Remaining() / (CellSize * static_cast<size_t>(fileWidth)));
  if (rows == 0) return;
  width = fileWidth;
  height = rows;
  cells.reserve(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) cells.push_back(ReadCell(cursor));
}
