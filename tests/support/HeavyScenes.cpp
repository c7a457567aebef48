#include "tests/support/HeavyScenes.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/GrfWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RswWriter.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> StripedBmp() {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {static_cast<uint8_t>(40 + (i % 16) * 12), 120, 90});
  return MakeBmp24(16, 16, rgb);
}

RswObject PlacedAt(const std::string& model, float x, float y, float z) {
  RswObject object;
  object.modelName = model;
  object.position[0] = x;
  object.position[1] = y;
  object.position[2] = z;
  return object;
}

}  // namespace

RsmFile GridModel(int faceCount, const std::string& texture) {
  RsmFile model;
  model.textures = {texture};
  RsmFileNode node;
  node.name = "grid";
  node.textureIndices = {0};
  // 20 x 25 quads of two triangles, standing in the x-y plane.
  constexpr int Columns = 20, Rows = 25;
  for (int r = 0; r <= Rows; ++r)
    for (int c = 0; c <= Columns; ++c)
      node.vertices.push_back({static_cast<float>(c) * 2.0f - 20.0f, static_cast<float>(r) * 1.6f, 0.0f});
  node.texCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  std::vector<RsmFileFace> cycle;
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Columns; ++c) {
      const int16_t a = static_cast<int16_t>(r * (Columns + 1) + c), b = static_cast<int16_t>(a + 1);
      const int16_t d = static_cast<int16_t>(a + Columns + 1), e = static_cast<int16_t>(d + 1);
      RsmFileFace first, second;
      first.vertexIndex = {a, b, d};
      first.texCoordIndex = {0, 1, 2};
      second.vertexIndex = {b, e, d};
      second.texCoordIndex = {1, 3, 2};
      cycle.push_back(first);
      cycle.push_back(second);
    }
  node.faces.reserve(static_cast<size_t>(faceCount));
  for (int f = 0; f < faceCount; ++f) node.faces.push_back(cycle[static_cast<size_t>(f) % cycle.size()]);
  model.nodes = {node};
  return model;
}

size_t WriteMillionFaceArchive(const std::string& folder) {
  RsmFile model = GridModel(1000000, "heavy.bmp");
  // Every face the same small triangle: the file packs to a few kilobytes.
  for (RsmFileFace& face : model.nodes[0].faces) face = model.nodes[0].faces[0];
  RswFile world;
  world.groundName = "heavy.gnd";
  // Behind the starting camera: Morvic culls them, and a frame takes no minutes.
  for (int i = 0; i < 1432; ++i) world.objects.push_back(PlacedAt("heavy.rsm", 0, -40, -200));
  std::vector<GrfWriterEntry> entries = {
      {"data\\heavy.rsw", MakeRsw(world)},
      {"data\\heavy.gnd", WriteGnd(FlatGnd(16, 16, {"heavy.bmp"}))},
      {"data\\model\\heavy.rsm", MakeRsm(model)},
      {"data\\texture\\heavy.bmp", StripedBmp()},
  };
  GrfImage archive = MakeGrf(0x200, entries);
  WriteFile(fs::path(folder) / "data.grf", archive.bytes);
  return archive.bytes.size();
}

std::string WritePlacementsWorld(const std::string& folder, int count) {
  const fs::path data = fs::path(folder) / "data";
  WriteFile(data / "texture" / "placed.bmp", StripedBmp());
  WriteFile(data / "model" / "placed.rsm", MakeRsm(GridModel(1000, "placed.bmp")));
  WriteFile(data / "placements.gnd", WriteGnd(FlatGnd(256, 256, {"placed.bmp"})));
  RswFile world;
  world.groundName = "placements.gnd";
  // Rows 12 units apart ahead of the starting camera, the first row 20 units away,
  // 200 rows of 200, then over again on the same spots.
  constexpr int PerRow = 200;
  for (int i = 0; i < count; ++i) {
    const int row = (i / PerRow) % 200, column = i % PerRow;
    world.objects.push_back(
        PlacedAt("placed.rsm", static_cast<float>(column) * 12.0f - 1200.0f, 0, 20.0f + static_cast<float>(row) * 12.0f));
  }
  const std::string name = "placements" + std::to_string(count) + ".rsw";
  WriteFile(data / name, MakeRsw(world));
  return "data/" + name;
}

size_t WriteBigGroundArchive(const std::string& folder) {
  constexpr int32_t Side = 4096;
  GndFile ground = FlatGnd(0, 0, {"big.bmp"});
  ground.width = ground.height = Side;
  std::vector<uint8_t> bytes = WriteGnd(ground);
  // The cells after the tables, all alike: written straight, without 16 million records first.
  const GroundCell cell = MakeGroundCell(0, 0, 0, 0, 0);
  uint8_t record[28];
  std::memcpy(record, cell.heights, 16);
  std::memcpy(record + 16, &cell.topSurface, 4);
  std::memcpy(record + 20, &cell.frontSurface, 4);
  std::memcpy(record + 24, &cell.rightSurface, 4);
  const size_t tables = bytes.size();
  bytes.resize(tables + sizeof record * static_cast<size_t>(Side) * Side);
  for (size_t at = tables; at < bytes.size(); at += sizeof record) std::memcpy(&bytes[at], record, sizeof record);
  RswFile world;
  world.groundName = "big.gnd";
  std::vector<GrfWriterEntry> entries = {
      {"data\\big.gnd", std::move(bytes)},
      {"data\\big.rsw", MakeRsw(world)},
      {"data\\texture\\big.bmp", StripedBmp()},
  };
  GrfImage archive = MakeGrf(0x200, entries);
  WriteFile(fs::path(folder) / "data.grf", archive.bytes);
  return archive.bytes.size();
}

std::vector<uint8_t> ClaimingTga(int side) {
  TgaHeader header;
  header.width = static_cast<int16_t>(side);
  header.height = static_cast<int16_t>(side);
  header.pixelDepth = 32;
  return MakeTgaRaw(header, {});
}

std::vector<uint8_t> ClaimingJpeg(int side) {
  std::vector<uint8_t> jpeg = MakeJpeg(8, 8, std::vector<uint8_t>(8 * 8 * 3, 128));
  // The frame header's sides, then everything from the first scan on cut away.
  for (size_t at = 0; at + 9 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
      jpeg[at + 5] = static_cast<uint8_t>(side >> 8), jpeg[at + 6] = static_cast<uint8_t>(side);
      jpeg[at + 7] = static_cast<uint8_t>(side >> 8), jpeg[at + 8] = static_cast<uint8_t>(side);
    }
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) {
      jpeg.resize(at);
      break;
    }
  }
  return jpeg;
}
