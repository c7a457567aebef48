#include "gamedata/writers/GndWriter.h"

#include <cstring>

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Put32(out, bits);
}

void PutInt(std::vector<uint8_t>& out, int32_t value) { Put32(out, static_cast<uint32_t>(value)); }

void PutWater(std::vector<uint8_t>& out, const WaterSettings& water) {
  PutFloat(out, water.level);
  PutInt(out, water.type);
  PutFloat(out, water.waveHeight);
  PutFloat(out, water.waveSpeed);
  PutFloat(out, water.wavePitch);
  PutInt(out, water.textureCycle);
}

}  // namespace

GndLayout LayoutOfGnd(const GndFile& file) {
  GndLayout layout;
  layout.textureTable = 26;
  layout.lightmapCount = layout.textureTable + 80 * file.textures.size();
  layout.lightmaps = layout.lightmapCount + 16;
  size_t slices = file.lightmaps.empty() ? static_cast<size_t>(file.lightmapCount > 0 ? file.lightmapCount : 0)
                                         : file.lightmaps.size();
  layout.surfaceCount = layout.lightmaps + 256 * slices;
  layout.surfaces = layout.surfaceCount + 4;
  layout.cells = layout.surfaces + 40 * file.surfaces.size();
  layout.water = layout.cells + 28 * file.cells.size();
  layout.end = layout.water;
  if (file.minor >= 8) layout.end += 32 + (file.minor == 8 ? 4 : 24) * file.waterZones.size();
  layout.end += file.trailing.size();
  return layout;
}

std::vector<uint8_t> WriteGnd(const GndFile& file) {
  std::vector<uint8_t> out;
  out.reserve(LayoutOfGnd(file).end);
  const uint8_t header[6] = {'G', 'R', 'G', 'N', 1, file.minor};
  out.insert(out.end(), header, header + sizeof header);
  PutInt(out, file.width);
  PutInt(out, file.height);
  PutFloat(out, 10.0f);  // the cell size, which the viewer takes as fixed
  PutInt(out, file.textureCountField.value_or(static_cast<int32_t>(file.textures.size())));
  PutInt(out, 80);  // the texture entry size
  for (const std::string& name : file.textures) {
    uint8_t entry[80] = {};
    std::memcpy(entry, name.data(), name.size() < 40 ? name.size() : 40);
    out.insert(out.end(), entry, entry + sizeof entry);
  }

  int32_t sliceCount = file.lightmaps.empty() ? file.lightmapCount : static_cast<int32_t>(file.lightmaps.size());
  PutInt(out, file.lightmapCountField.value_or(sliceCount));
  for (int32_t value : {8, 8, 1}) PutInt(out, value);  // lightmap width, height and cells per grid
  if (file.lightmaps.empty())
    for (int32_t i = 0; i < file.lightmapCount; ++i) out.insert(out.end(), 256, static_cast<uint8_t>(i & 0xFF));
  for (const std::array<uint8_t, 256>& slice : file.lightmaps) out.insert(out.end(), slice.begin(), slice.end());

  PutInt(out, file.surfaceCountField.value_or(static_cast<int32_t>(file.surfaces.size())));
  for (const GroundSurface& surface : file.surfaces) {
    for (float u : surface.u) PutFloat(out, u);
    for (float v : surface.v) PutFloat(out, v);
    out.push_back(static_cast<uint8_t>(surface.textureIndex));
    out.push_back(static_cast<uint8_t>(surface.textureIndex >> 8));
    out.push_back(static_cast<uint8_t>(surface.lightmapIndex));
    out.push_back(static_cast<uint8_t>(surface.lightmapIndex >> 8));
    out.insert(out.end(), surface.color, surface.color + sizeof surface.color);
  }

  for (const GroundCell& cell : file.cells) {
    for (float h : cell.heights) PutFloat(out, h);
    PutInt(out, cell.topSurface);
    PutInt(out, cell.frontSurface);
    PutInt(out, cell.rightSurface);
  }

  if (file.minor >= 8) {
    PutWater(out, file.water);
    PutInt(out, file.waterColumns);
    PutInt(out, file.waterRows);
    for (const WaterSettings& zone : file.waterZones) {
      if (file.minor == 8) PutFloat(out, zone.level);
      else PutWater(out, zone);
    }
  }
  out.insert(out.end(), file.trailing.begin(), file.trailing.end());
  return out;
}

GroundSurface WholeTextureSurface(uint16_t textureIndex) {
  // Slice 0 and a white colour, as nearly every surface of the game's files has.
  GroundSurface surface = {{0, 1, 0, 1}, {0, 0, 1, 1}, textureIndex, 0, {255, 255, 255, 255}};
  return surface;
}

GroundCell MakeGroundCell(float h0, float h1, float h2, float h3, int32_t top, int32_t front, int32_t right) {
  return GroundCell{{h0, h1, h2, h3}, top, front, right};
}

GndFile FlatGnd(int32_t width, int32_t height, const std::vector<std::string>& textures) {
  GndFile file;
  file.width = width;
  file.height = height;
  file.textures = textures;
  for (size_t i = 0; i < textures.size(); ++i) file.surfaces.push_back(WholeTextureSurface(static_cast<uint16_t>(i)));
  for (int32_t i = 0; i < width * height; ++i) {
    int32_t top = textures.empty() ? -1 : static_cast<int32_t>(static_cast<size_t>(i) % textures.size());
    file.cells.push_back(MakeGroundCell(0, 0, 0, 0, top));
  }
  return file;
}
