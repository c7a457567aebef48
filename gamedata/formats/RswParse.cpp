// Reading a world file: the header (signature and version, 6 bytes), 40 bytes
// not interpreted, the ground name (40), a second name (40, not used), 176 bytes
// not interpreted, then model object records of 252 bytes: name (40), 120 not
// interpreted, position, rotation and scale (three floats each), 56 not interpreted.
#include <unordered_map>

#include "gamedata/ByteCursor.h"
#include "gamedata/formats/RswData.h"

namespace {

constexpr size_t GroundNameOffset = 46;
constexpr size_t FirstRecordOffset = 302;
constexpr size_t RecordSize = 252;
constexpr size_t NameSize = 40;

// A 40-byte name field: the text up to its first NUL, or all 40 bytes.
std::string ReadName(ByteCursor& cursor) {
  char field[NameSize];
  cursor.Read(field, NameSize);
  size_t length = 0;
  while (length < NameSize && field[length] != '\0') ++length;
  return std::string(field, length);
}

Vec3 ReadVec3(ByteCursor& cursor) {
  Vec3 v;
  v.x = cursor.ReadFloat();
  v.y = cursor.ReadFloat();
  v.z = cursor.ReadFloat();
  return v;
}

}  // namespace

// 1.9, 2.0 and 2.1 lay out everything up to the first model object alike (the
// object count at 242); 1.8 and older have shorter water and light blocks.
const FileFormat RswFormat{FileKind::World, "GRSW", {{1, 9}, {2, 0}, {2, 1}}};

ReadResult ParseRsw(const uint8_t* data, size_t size, RswData& world) {
  world = RswData();
  ByteCursor cursor(data, size);
  ReadResult result = CheckFileHeader(cursor, RswFormat);
  if (!result.Readable()) return result;
  cursor.Seek(GroundNameOffset);
  world.groundName = ReadName(cursor);

  cursor.Seek(FirstRecordOffset);
  std::vector<std::string> names;
  while (cursor.Fits(1, RecordSize)) {
    size_t start = cursor.Position();
    std::string name = ReadName(cursor);
    if (name.empty()) break;
    WorldInstance instance;
    cursor.Skip(120);
    instance.position = ReadVec3(cursor);
    instance.rotation = ReadVec3(cursor);
    instance.scale = ReadVec3(cursor);
    cursor.Seek(start + RecordSize);
    world.instances.push_back(instance);
    names.push_back(std::move(name));
  }
  world.instanceCount = static_cast<int32_t>(world.instances.size());

  std::unordered_map<std::string, int32_t> indexOfName;
  for (size_t i = 0; i < names.size(); ++i) {
    auto [entry, inserted] = indexOfName.emplace(names[i], static_cast<int32_t>(world.modelNames.size()));
    if (inserted) world.modelNames.push_back(names[i]);
    world.instances[i].modelIndex = entry->second;
  }
  world.modelCount = static_cast<int32_t>(world.modelNames.size());
  return result;
}
