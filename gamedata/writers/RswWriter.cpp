#include "gamedata/writers/RswWriter.h"

#include <cstring>

#include "gamedata/writers/ByteWriter.h"

namespace {

class Bytes : public ByteWriter {
 public:
  explicit Bytes(uint8_t fillerIn) : filler(fillerIn) {}

  void Floats(const float* values, size_t count) {
    for (size_t i = 0; i < count; ++i) Float(values[i]);
  }
  // A name field the reader reads: the text (cut to the field), then NULs.
  void Name(const std::string& text, size_t size) { Field(text, size, 0); }
  // A field the reader skips: the text, then the filler.
  void Skipped(const std::string& text, size_t size) { Field(text, size, filler); }
  void Fill(size_t count) { data.insert(data.end(), count, filler); }

 private:
  uint8_t filler;
};

bool AtLeast(const RswFile& file, uint8_t major, uint8_t minor) {
  return file.major > major || (file.major == major && file.minor >= minor);
}

void PutModel(Bytes& bytes, const RswFile& file, const RswObject& object, bool modelByte) {
  bytes.Skipped(object.name, 40);
  bytes.Fill(12);  // animation type and speed, collision type
  if (modelByte) bytes.UInt8(object.modelByte);
  if (AtLeast(file, 2, 7)) bytes.Int32(object.modelWord);
  bytes.Name(object.modelName, 80);
  bytes.Skipped(object.nodeName, 80);
  bytes.Floats(object.position, 3);
  bytes.Floats(object.rotation, 3);
  bytes.Floats(object.scale, 3);
}

void PutObject(Bytes& bytes, const RswFile& file, const RswObject& object, bool modelByte) {
  bytes.Int32(object.type);
  switch (static_cast<RswObjectType>(object.type)) {
    case RswObjectType::Model:
      PutModel(bytes, file, object, modelByte);
      return;
    case RswObjectType::Light:
      bytes.Name(object.name, 80);
      bytes.Floats(object.position, 3);
      bytes.Floats(object.colour, 3);
      bytes.Float(object.range);
      return;
    case RswObjectType::Sound:
      bytes.Name(object.name, 80);
      bytes.Name(object.waveName, 80);
      bytes.Floats(object.position, 3);
      bytes.Float(object.volume);
      bytes.Int32(object.width);
      bytes.Int32(object.height);
      bytes.Float(object.range);
      if (AtLeast(file, 2, 0)) bytes.Float(object.cycle);
      return;
    case RswObjectType::Effect:
      bytes.Name(object.name, 80);
      bytes.Floats(object.position, 3);
      bytes.Int32(object.effectId);
      bytes.Float(object.emitSpeed);
      bytes.Floats(object.parameters, 4);
      return;
  }
  // An unknown type has no record of its own.
}

}  // namespace

std::vector<uint8_t> MakeRsw(const RswFile& file) {
  Bytes bytes(file.filler);
  for (char c : std::string("GRSW")) bytes.UInt8(static_cast<uint8_t>(c));
  bytes.UInt8(file.major);
  bytes.UInt8(file.minor);
  bool is24 = file.major == 2 && file.minor == 4;
  if (AtLeast(file, 2, 5) || (is24 && file.headerAs25)) {
    bytes.UInt32(file.build);
    bytes.UInt8(file.flag);
  } else if (AtLeast(file, 2, 2)) {
    bytes.UInt8(static_cast<uint8_t>(file.build));
  }
  bytes.Fill(40);  // the ini file
  bytes.Name(file.groundName, 40);
  bytes.Name(file.gatName, 40);
  bytes.Fill(40);  // the source file

  if (!AtLeast(file, 2, 6)) {
    bytes.Float(file.water.level);
    bytes.Int32(file.water.type);
    bytes.Float(file.water.waveHeight);
    bytes.Float(file.water.waveSpeed);
    bytes.Float(file.water.wavePitch);
    bytes.Int32(file.water.textureCycle);
  }
  bytes.Int32(file.lighting.longitude);
  bytes.Int32(file.lighting.latitude);
  bytes.Vector(file.lighting.diffuse);
  bytes.Vector(file.lighting.ambient);
  bytes.Float(file.lighting.shadowAlpha);
  for (int32_t value : {file.bounds.top, file.bounds.bottom, file.bounds.left, file.bounds.right}) bytes.Int32(value);
  if (AtLeast(file, 2, 7) && file.headerList) {
    bytes.Int32(file.headerListCountField.value_or(static_cast<int32_t>(file.headerList->size())));
    for (int32_t value : *file.headerList) bytes.Int32(value);
  }

  std::vector<RswObject> objects = file.objects;
  if (file.emptyRecordAtEnd) objects.push_back(RswObject());
  bytes.Int32(file.objectCountField.value_or(static_cast<int32_t>(objects.size())));
  bool modelByte = AtLeast(file, 2, 6) && file.modelByte.value_or(file.build >= 162);
  for (const RswObject& object : objects) PutObject(bytes, file, object, modelByte);

  // Depth-first boxes, 12 floats each; the viewer doesn't read them.
  if (file.quadtree)
    for (size_t i = 0; i < 1365 * 12; ++i) bytes.Float(static_cast<float>(i % 12));
  return bytes.data;
}
