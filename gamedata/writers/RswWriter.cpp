#include "gamedata/writers/RswWriter.h"

#include <cstring>

namespace {

void PutName(std::vector<uint8_t>& out, size_t offset, const std::string& name) {
  size_t length = name.size() < 40 ? name.size() : 40;
  std::memset(&out[offset], 0, 40);
  std::memcpy(&out[offset], name.data(), length);
}

void PutFloats(std::vector<uint8_t>& out, size_t offset, const float (&values)[3]) {
  std::memcpy(&out[offset], values, sizeof values);  // little-endian, as on every machine we build for
}

}  // namespace

std::vector<uint8_t> MakeRsw(const RswFile& file) {
  size_t records = file.objects.size() + (file.emptyRecordAtEnd ? 1 : 0);
  std::vector<uint8_t> out(302 + 252 * records, file.filler);
  std::memcpy(out.data(), "GRSW\x02\x01", 6);
  PutName(out, 46, file.groundName);
  PutName(out, 86, file.secondName);
  for (size_t i = 0; i < file.objects.size(); ++i) {
    size_t record = 302 + 252 * i;
    const RswObject& object = file.objects[i];
    PutName(out, record, object.modelName);
    PutFloats(out, record + 160, object.position);
    PutFloats(out, record + 172, object.rotation);
    PutFloats(out, record + 184, object.scale);
  }
  if (file.emptyRecordAtEnd) out[302 + 252 * file.objects.size()] = 0;
  return out;
}
