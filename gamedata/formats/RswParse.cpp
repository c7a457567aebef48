// Reading a world file. Little-endian, front to back:
//   header: signature and version (6); a build byte (2.2 to 2.4) or a 32-bit
//   build and a flag byte (2.5 on); four 40-byte names: ini, ground, gat, source;
//   water (before 2.6): level, type, wave height, speed, pitch, texture cycle;
//   light: longitude, latitude, diffuse RGB, ambient RGB, shadow alpha;
//   bounds: four 32-bit integers; 2.7: a 32-bit count and that many 32-bit values;
//   then the object count and the objects, each a 32-bit type and that type's
//   record (RswRecords.cpp); from 2.1 a quadtree of 65,520 bytes follows them.
#include <cmath>
#include <unordered_map>

#include "gamedata/ByteCursor.h"
#include "gamedata/formats/RswData.h"
#include "gamedata/formats/RswRecords.h"

namespace {

constexpr size_t NameSize = 40;
constexpr size_t QuadtreeSize = 65520;

bool AtLeast(FileVersion version, uint8_t major, uint8_t minor) {
  return version.major > major || (version.major == major && version.minor >= minor);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One reading of the file with the layout choices made: everything but the
// distinct model names, with each placed model's file name beside it.
struct Reading {
  RswData world;
  std::vector<std::string> instanceNames;
  bool listCut = false;  // the 2.7 list claims more values than the file holds
};

// The 2.7 list, bounded by the bytes left. False when it claims more than they hold.
bool ReadHeaderList(ByteCursor& cursor, RswData& world) {
  world.headerListCount = cursor.ReadInt32();
  if (world.headerListCount <= 0) return world.headerListCount == 0;
  bool whole = cursor.Fits(world.headerListCount, 4);
  const size_t count = cursor.WholeRecords(world.headerListCount, 4);
  world.headerList.reserve(count);
  for (size_t i = 0; i < count; ++i) world.headerList.push_back(cursor.ReadInt32());
  return whole;
}

void ReadHeader(ByteCursor& cursor, Reading& reading) {
  RswData& world = reading.world;
  FileVersion version = world.version;
  cursor.Seek(6);
  if (AtLeast(version, 2, 5) || (version == FileVersion{2, 4} && world.layout.headerAs25)) {
    world.build = cursor.ReadUInt32();
    world.flag = cursor.ReadUInt8();
  } else if (AtLeast(version, 2, 2)) {
    world.build = cursor.ReadUInt8();
  }
  cursor.Skip(NameSize);  // the ini file
  world.groundName = cursor.ReadFixedName(NameSize);
  world.gatName = cursor.ReadFixedName(NameSize);
  cursor.Skip(NameSize);  // the source file

  world.hasWater = !AtLeast(version, 2, 6);
  if (world.hasWater) {
    world.water.level = cursor.ReadFloat();
    world.water.type = cursor.ReadInt32();
    world.water.waveHeight = cursor.ReadFloat();
    world.water.waveSpeed = cursor.ReadFloat();
    world.water.wavePitch = cursor.ReadFloat();
    world.water.textureCycle = cursor.ReadInt32();
  }
  world.lighting.longitude = cursor.ReadInt32();
  world.lighting.latitude = cursor.ReadInt32();
  world.lighting.diffuse = ReadRswVec3(cursor);
  world.lighting.ambient = ReadRswVec3(cursor);
  world.lighting.shadowAlpha = cursor.ReadFloat();
  world.bounds.top = cursor.ReadInt32();
  world.bounds.bottom = cursor.ReadInt32();
  world.bounds.left = cursor.ReadInt32();
  world.bounds.right = cursor.ReadInt32();
  if (AtLeast(version, 2, 7) && world.layout.listBeforeObjects) reading.listCut = !ReadHeaderList(cursor, world);
}

// The object list by its count, each record by its type.
void ReadObjects(ByteCursor& cursor, Reading& reading) {
  RswData& world = reading.world;
  RswRecordShape shape;
  shape.soundCycle = AtLeast(world.version, 2, 0);
  shape.modelByte = AtLeast(world.version, 2, 6) && world.build >= static_cast<uint32_t>(world.layout.modelByteFromBuild);
  shape.modelWord = AtLeast(world.version, 2, 7);

  world.objectCount = cursor.ReadInt32();
  bool placing = true;
  int32_t read = 0;
  for (; read < world.objectCount; ++read) {
    if (!cursor.Fits(1, 4)) break;
    size_t start = cursor.Position();
    int32_t type = cursor.ReadInt32();
    size_t recordSize = RswRecordSize(type, shape);
    if (recordSize == 0 || !cursor.Fits(1, recordSize)) {
      cursor.Seek(start);
      break;
    }
    switch (static_cast<RswObjectType>(type)) {
      case RswObjectType::Model: {
        RswModelRecord model = ReadRswModel(cursor, shape);
        // An empty name ended the model list before the list had a count; it still does.
        placing = placing && !model.fileName.empty();
        if (!placing) break;
        const WorldInstance& placement = model.placement;
        if (!Finite(placement.position) || !Finite(placement.rotation) || !Finite(placement.scale)) {
          ++world.skippedModelCount;
          break;
        }
        world.instances.push_back(placement);
        reading.instanceNames.push_back(std::move(model.fileName));
        break;
      }
      case RswObjectType::Light:
        world.lights.push_back(ReadRswLight(cursor));
        break;
      case RswObjectType::Sound:
        world.sounds.push_back(ReadRswSound(cursor, shape));
        break;
      case RswObjectType::Effect:
        world.effects.push_back(ReadRswEffect(cursor));
        break;
    }
  }
  size_t end = cursor.Position();
  world.layout.objectsEndExactly = !reading.listCut && read == world.objectCount &&
                                   (end == cursor.Size() || end + QuadtreeSize == cursor.Size());
}

Reading ReadWith(const uint8_t* data, size_t size, FileVersion version, const RswLayout& layout) {
  Reading reading;
  reading.world.version = version;
  reading.world.layout = layout;
  ByteCursor cursor(data, size);
  ReadHeader(cursor, reading);
  ReadObjects(cursor, reading);
  return reading;
}

// The layouts to try, the better-documented first: 2.4's header as 2.2 then as
// 2.5; from 2.6, the model byte from build 162 then from 186 (they differ only
// for builds in between); 2.7 with its list before the objects, then without.
std::vector<RswLayout> LayoutsToTry(const uint8_t* data, size_t size, FileVersion version) {
  std::vector<RswLayout> layouts(1);
  if (version == FileVersion{2, 4}) {
    layouts.emplace_back();
    layouts.back().headerAs25 = true;
  }
  if (AtLeast(version, 2, 6)) {
    ByteCursor cursor(data, size);
    cursor.Seek(6);
    uint32_t build = cursor.ReadUInt32();
    if (build >= 162 && build < 186) {
      layouts.emplace_back();
      layouts.back().modelByteFromBuild = 186;
    }
  }
  if (AtLeast(version, 2, 7)) {
    size_t count = layouts.size();
    for (size_t i = 0; i < count; ++i) {
      RswLayout withoutList = layouts[i];
      withoutList.listBeforeObjects = false;
      layouts.push_back(withoutList);
    }
  }
  return layouts;
}

}  // namespace

// 1.9 and later up to 2.7. 2.0 is laid out as 2.1; before 1.9 the water block is shorter.
const FileFormat RswFormat{
    FileKind::World, "GRSW", {{1, 9}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}}};

ReadResult ParseRsw(const uint8_t* data, size_t size, RswData& world) {
  world = RswData();
  ByteCursor cursor(data, size);
  ReadResult result = CheckFileHeader(cursor, RswFormat);
  if (!result.Readable()) return result;

  // The first reading whose object list ends where it should; the first one when none does.
  Reading chosen;
  bool first = true;
  for (const RswLayout& layout : LayoutsToTry(data, size, result.version)) {
    Reading reading = ReadWith(data, size, result.version, layout);
    bool fits = reading.world.layout.objectsEndExactly;
    if (first || fits) chosen = std::move(reading);
    first = false;
    if (fits) break;
  }
  world = std::move(chosen.world);
  world.instanceCount = static_cast<int32_t>(world.instances.size());

  std::unordered_map<std::string, int32_t> indexOfName;
  for (size_t i = 0; i < chosen.instanceNames.size(); ++i) {
    const std::string& name = chosen.instanceNames[i];
    auto [entry, inserted] = indexOfName.emplace(name, static_cast<int32_t>(world.modelNames.size()));
    if (inserted) world.modelNames.push_back(name);
    world.instances[i].modelIndex = entry->second;
  }
  world.modelCount = static_cast<int32_t>(world.modelNames.size());
  return result;
}
