// morvic-fuzz-seeds FOLDER: writes small world, ground and GAT files of every
// version and layout branch the readers know, and GRF archives of every version
// with entries of every kind of flags, so the fuzzers start from each of them
// rather than only from the classic files.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "gamedata/writers/GatWriter.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/GrfWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/fuzz/GrfFuzzInput.h"

namespace {

namespace fs = std::filesystem;

bool Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

RswObject Typed(RswObjectType type, const std::string& name) {
  RswObject object;
  object.type = static_cast<int32_t>(type);
  object.name = name;
  object.waveName = "wave.wav";
  return object;
}

// One object of each type, models around the others.
RswFile World(uint8_t major, uint8_t minor, uint32_t build) {
  RswFile file;
  file.major = major;
  file.minor = minor;
  file.build = build;
  file.groundName = "seed.gnd";
  file.emptyRecordAtEnd = false;
  RswObject model;
  model.modelName = "seed.rsm";
  file.objects = {model, Typed(RswObjectType::Light, "light"), Typed(RswObjectType::Sound, "sound"),
                  Typed(RswObjectType::Effect, "effect"), model};
  return file;
}

// Walkable, blocked and shootable cells, one of them in water.
GatFile Grid(uint8_t minor) {
  GatFile file = FlatGat(4, 2, true);
  file.minor = minor;
  file.cells[3].type = 5;
  file.cells[5].water = minor >= 3;
  file.cells[6].heights = {-1, 2, -3, 4};
  return file;
}

GndFile Ground(uint8_t minor) {
  GndFile file = FlatGnd(2, 2, {"seed.bmp"});
  file.minor = minor;
  file.lightmapCount = 1;
  file.waterColumns = 2;
  file.waterRows = 1;
  file.waterZones = {WaterSettings(), WaterSettings()};
  return file;
}

// Entries of every kind the archive reader tells apart: plain, both classic
// ciphers, a folder, a Korean name, the newer encryption's flags, data that is
// not zlib data, before and after the classic cipher.
std::vector<GrfWriterEntry> EveryKindOfEntry() {
  auto text = [](const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); };
  std::vector<GrfWriterEntry> entries = {
      {"data\\plain.rsw", text("a world")},
      {"data\\header.gnd", text(std::string(300, 'g')), GrfEncryption::Header},
      {"data\\mixed.rsm", text(std::string(300, 'm')), GrfEncryption::Mixed},
      {"data\\model", {}, GrfEncryption::None, true},
      {"data\\texture\\\xB9\xE8\xB0\xE6.bmp", text("BM")},
  };
  for (uint8_t flags : {0x80, 0x81, 0x09}) {
    GrfWriterEntry entry{"data\\locked" + std::to_string(flags) + ".rsw", text("locked")};
    entry.tableFlags = flags;
    entries.push_back(entry);
  }
  for (GrfEncryption encryption : {GrfEncryption::None, GrfEncryption::Mixed}) {
    GrfWriterEntry entry{"data\\raw" + std::to_string(static_cast<int>(encryption)) + ".txt", text("raw data")};
    entry.storedBytes = text("plain text, not zlib data");
    entry.encryption = encryption;
    entries.push_back(entry);
  }
  return entries;
}

// The archive as the GRF fuzzers take a whole one: behind the byte that says so.
std::vector<uint8_t> WholeArchive(const std::vector<uint8_t>& archive) {
  std::vector<uint8_t> input(archive.size() + 1, GrfFuzzWholeArchive);
  std::copy(archive.begin(), archive.end(), input.begin() + 1);
  return input;
}

// A 0x300 archive's table inflated, as the GRF fuzzers take a table of that version.
std::vector<uint8_t> Table300(const GrfImage& image) {
  const size_t sizesAt = static_cast<size_t>(image.tableStart) + 4;
  auto field = [&](size_t at) {
    return static_cast<uLongf>(image.bytes[at] | image.bytes[at + 1] << 8 | image.bytes[at + 2] << 16 |
                               static_cast<uint32_t>(image.bytes[at + 3]) << 24);
  };
  uLongf size = field(sizesAt + 4);
  std::vector<uint8_t> input(1 + size);
  input[0] = GrfFuzzTable300;
  uncompress(input.data() + 1, &size, image.bytes.data() + sizesAt + 8, field(sizesAt));
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: morvic-fuzz-seeds FOLDER\n", stderr);
    return 2;
  }
  fs::path folder(argv[1]);
  std::error_code error;
  fs::create_directories(folder, error);

  struct WorldSeed {
    const char* name;
    RswFile file;
  };
  std::vector<WorldSeed> worlds = {
      {"v19", World(1, 9, 0)},        {"v20", World(2, 0, 0)},        {"v21", World(2, 1, 0)},
      {"v22", World(2, 2, 7)},        {"v23", World(2, 3, 9)},        {"v24as22", World(2, 4, 11)},
      {"v24as25", World(2, 4, 211)},  {"v25", World(2, 5, 227)},      {"v26b150", World(2, 6, 150)},
      {"v26b170byte", World(2, 6, 170)}, {"v26b170nobyte", World(2, 6, 170)}, {"v27", World(2, 7, 248)},
      {"v27nolist", World(2, 7, 248)},
  };
  worlds[6].file.headerAs25 = true;
  worlds[10].file.modelByte = false;
  worlds[12].file.headerList.reset();
  bool written = true;
  for (const WorldSeed& seed : worlds) written = Write(folder / (std::string(seed.name) + ".rsw"), MakeRsw(seed.file)) && written;
  for (uint8_t minor : {7, 8, 9})
    written = Write(folder / ("v1" + std::to_string(minor) + ".gnd"), WriteGnd(Ground(minor))) && written;
  for (uint8_t minor : {2, 3})
    written = Write(folder / ("v1" + std::to_string(minor) + ".gat"), WriteGat(Grid(minor))) && written;
  for (uint32_t version : {0x200u, 0x300u}) {
    GrfImage image = MakeGrf(version, EveryKindOfEntry());
    written = Write(folder / ("v" + std::to_string(version >> 8) + "00.grf"), WholeArchive(image.bytes)) && written;
  }
  // The older magic on a 0x300 archive, and a 0x300 table alone.
  GrfImage image300 = MakeGrf(0x300, EveryKindOfEntry());
  std::vector<uint8_t> olderMagic = image300.bytes;
  std::memcpy(olderMagic.data(), "Master of Magic", 16);
  written = Write(folder / "v300-older-magic.grf", WholeArchive(olderMagic)) && written;
  written = Write(folder / "v300-table.grf", Table300(image300)) && written;
  if (!written) std::fprintf(stderr, "morvic-fuzz-seeds: can't write into %s\n", argv[1]);
  return written ? 0 : 1;
}
