#include "gamedata/formats/RsmRecords.h"

#include <cstring>

std::string NameText(const RsmName& name) {
  const void* end = std::memchr(name.data(), 0, name.size());
  size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - name.data()) : name.size();
  return std::string(name.data(), length);
}

bool NamesEqual(const RsmName& a, const RsmName& b) { return std::strncmp(a.data(), b.data(), a.size()) == 0; }
