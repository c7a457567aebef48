#include "gamedata/formats/Rsm2Data.h"

#include <cstring>

const FileFormat Rsm2Format{FileKind::Model, "GRSM", {{2, 2}, {2, 3}}};

bool IsRsm2(const uint8_t* data, size_t size) {
  return data && size >= 6 && std::memcmp(data, "GRSM", 4) == 0 && data[4] == 2;
}

// Filled in by the RSM2 reader's own change; until then every such file is refused.
ReadResult ParseRsm2(const uint8_t* data, size_t size, Rsm2Data& model) {
  model = Rsm2Data();
  ReadResult result;
  result.status = IsRsm2(data, size) ? ReadStatus::UnknownVersion : ReadStatus::NotThisKind;
  if (result.status == ReadStatus::UnknownVersion) result.version = FileVersion{data[4], data[5]};
  return result;
}
