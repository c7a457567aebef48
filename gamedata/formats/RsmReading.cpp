#include "gamedata/formats/RsmReading.h"

int ProbeNext(ByteCursor& file) {
  size_t first = file.Position();
  if (file.ReadUInt32() != 0) {
    file.Seek(first);
    return 2;
  }
  size_t second = file.Position();
  if (file.ReadUInt32() != 0) {
    file.Seek(second);
    return 1;
  }
  return 0;
}

RsmName ReadName(ByteCursor& file) {
  RsmName name;
  file.Read(name.data(), name.size());
  return name;
}

Vec3 ReadVec3(ByteCursor& file) {
  Vec3 v;
  v.x = file.ReadFloat();
  v.y = file.ReadFloat();
  v.z = file.ReadFloat();
  return v;
}
