// Record layouts, after the 4-byte type:
//   model  (248): name 40, anim type, anim speed, block type, [u8 from 2.6], [i32 from 2.7],
//                 model file 80, node name 80, position, rotation, scale
//   light  (108): name 80, position, colour, range
//   sound  (192): name 80, wave file 80, position, volume, width, height, range, [cycle from 2.0]
//   effect (116): name 80, position, effect id, emit speed, 4 parameters
#include "gamedata/formats/RswRecords.h"

namespace {

constexpr size_t ModelRecordSize = 248;
constexpr size_t LightRecordSize = 108;
constexpr size_t SoundRecordSize = 188;
constexpr size_t EffectRecordSize = 116;
constexpr size_t LongNameSize = 80;
constexpr size_t ShortNameSize = 40;

}  // namespace

size_t RswRecordSize(int32_t type, const RswRecordShape& shape) {
  switch (static_cast<RswObjectType>(type)) {
    case RswObjectType::Model:
      return ModelRecordSize + (shape.modelByte ? 1 : 0) + (shape.modelWord ? 4 : 0);
    case RswObjectType::Light:
      return LightRecordSize;
    case RswObjectType::Sound:
      return SoundRecordSize + (shape.soundCycle ? 4 : 0);
    case RswObjectType::Effect:
      return EffectRecordSize;
  }
  return 0;
}

Vec3 ReadRswVec3(ByteCursor& cursor) {
  Vec3 v;
  v.x = cursor.ReadFloat();
  v.y = cursor.ReadFloat();
  v.z = cursor.ReadFloat();
  return v;
}

RswModelRecord ReadRswModel(ByteCursor& cursor, const RswRecordShape& shape) {
  RswModelRecord model;
  // The object's own name, its animation and its collision type: nothing the viewer uses.
  cursor.Skip(ShortNameSize + 12);
  if (shape.modelByte) model.placement.modelByte = cursor.ReadUInt8();
  if (shape.modelWord) model.placement.modelWord = cursor.ReadInt32();
  model.fileName = cursor.ReadFixedName(LongNameSize);
  cursor.Skip(LongNameSize);  // the node name
  model.placement.position = ReadRswVec3(cursor);
  model.placement.rotation = ReadRswVec3(cursor);
  model.placement.scale = ReadRswVec3(cursor);
  return model;
}

RswLight ReadRswLight(ByteCursor& cursor) {
  RswLight light;
  light.name = cursor.ReadFixedName(LongNameSize);
  light.position = ReadRswVec3(cursor);
  light.colour = ReadRswVec3(cursor);
  light.range = cursor.ReadFloat();
  return light;
}

RswSound ReadRswSound(ByteCursor& cursor, const RswRecordShape& shape) {
  RswSound sound;
  sound.name = cursor.ReadFixedName(LongNameSize);
  sound.waveName = cursor.ReadFixedName(LongNameSize);
  sound.position = ReadRswVec3(cursor);
  sound.volume = cursor.ReadFloat();
  sound.width = cursor.ReadInt32();
  sound.height = cursor.ReadInt32();
  sound.range = cursor.ReadFloat();
  if (shape.soundCycle) sound.cycle = cursor.ReadFloat();
  return sound;
}

RswEffect ReadRswEffect(ByteCursor& cursor) {
  RswEffect effect;
  effect.name = cursor.ReadFixedName(LongNameSize);
  effect.position = ReadRswVec3(cursor);
  effect.effectId = cursor.ReadInt32();
  effect.emitSpeed = cursor.ReadFloat();
  for (float& parameter : effect.parameters) parameter = cursor.ReadFloat();
  return effect;
}
