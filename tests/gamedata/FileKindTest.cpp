// Which reader a file goes to by its name: the last three characters decide, so
// the newer models (".rsm2") are models like the classic ones.
#include <gtest/gtest.h>

#include "gamedata/formats/FileKind.h"

namespace {

TEST(FileKind, TheLastThreeCharactersTellTheKind) {
  const struct {
    const char* name;
    FileKind kind;
  } cases[] = {
      {"prontera.rsw", FileKind::World}, {"PRONTERA.RSW", FileKind::World}, {"field.gnd", FileKind::Ground},
      {"FIELD.GND", FileKind::Ground},   {"house.rsm", FileKind::Model},    {"house.rsm2", FileKind::Model},
      {"HOUSE.RSM2", FileKind::Model},   {"field.Gnd", FileKind::Model},    {"gn", FileKind::Model},
  };
  for (const auto& c : cases) EXPECT_EQ(FileKindFromName(c.name), c.kind) << c.name;
}

}  // namespace
