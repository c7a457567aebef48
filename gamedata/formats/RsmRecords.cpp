#include "gamedata/formats/RsmRecords.h"

#include <cstring>

#include "gamedata/ByteCursor.h"

std::string NameText(const RsmName& name) { return FixedFieldText(name.data(), name.size()); }

bool NamesEqual(const RsmName& a, const RsmName& b) { return std::strncmp(a.data(), b.data(), a.size()) == 0; }
