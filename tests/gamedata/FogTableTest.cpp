// The game's fog table read as the real file is written: entries of five values
// ended by '#', comments and blank lines between, and the file's own slips.
#include <gtest/gtest.h>

#include <string>

#include "gamedata/formats/FogTable.h"

namespace {

std::vector<FogEntry> Parse(const std::string& text) {
  return ParseFogTable(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The kinds of lines the real file has, one entry each.
const char* const Table =
    "// \xB1\xE2\xBA\xBB \xBE\xC8\xB0\xB3 (default fog)\r\n"
    "\r\n"
    "prontera.rsw#\r\n0.1#\r\n0.9#\r\n0xff9a9a9a#\r\n0.2#\r\n"
    "\r\n"
    "// nine digits\r\n"
    "payon.rsw#\r\n0.2#\r\n0.8#\r\n0x0ff408020#\r\n0.3#\r\n"
    "// seven digits, tabs after the marks, no blank line before the next\r\n"
    "alberta.rsw#\t\r\n0.15#\t\r\n0.7#\t\r\n0xff2040#\t\r\n0.25#\t\r\n"
    "geffen.rsw#\n0.05#\n0.95#\n0xFF102030#\n0.1#\n"
    "// split on marks alone\r\n"
    "moc_fild01.rsw\r\n#\r\n0.3\r\n#\r\n0.6\r\n#\r\n0x80C0C0C0\r\n#\r\n0.5\r\n#\r\n";

TEST(FogTableTest, TheRealFilesIrregularLinesAllParse) {
  const std::vector<FogEntry> table = Parse(Table);
  ASSERT_EQ(table.size(), 5u);
  struct Expected {
    const char* world;
    float nearFraction, farFraction;
    uint32_t argb;
    float density;
  };
  const Expected expected[] = {
      {"prontera.rsw", 0.1f, 0.9f, 0xff9a9a9a, 0.2f},
      {"payon.rsw", 0.2f, 0.8f, 0xff408020, 0.3f},  // nine digits: the last eight
      {"alberta.rsw", 0.15f, 0.7f, 0x00ff2040, 0.25f},
      {"geffen.rsw", 0.05f, 0.95f, 0xFF102030, 0.1f},
      {"moc_fild01.rsw", 0.3f, 0.6f, 0x80C0C0C0, 0.5f},
  };
  for (size_t k = 0; k < table.size(); ++k) {
    SCOPED_TRACE(expected[k].world);
    EXPECT_EQ(table[k].world, expected[k].world);
    EXPECT_FLOAT_EQ(table[k].nearFraction, expected[k].nearFraction);
    EXPECT_FLOAT_EQ(table[k].farFraction, expected[k].farFraction);
    EXPECT_EQ(table[k].argb & 0xFFFFFF, expected[k].argb & 0xFFFFFF);
    EXPECT_FLOAT_EQ(table[k].density, expected[k].density);
  }
  EXPECT_EQ(FindFog(table, "data\\ALBERTA.RSW"), &table[2]);
  EXPECT_EQ(FindFog(table, "izlude.rsw"), nullptr);
}

// An entry cut short or with a value that is no number is passed over; the next one is read.
TEST(FogTableTest, ABrokenEntryLeavesTheNextOneWhole) {
  const std::vector<FogEntry> table = Parse(
      "cut.rsw#0.1#0.5#\n"
      "bad.rsw#near#0.5#0xff000000#0.1#\n"
      "good.rsw#0.2#0.4#0xff00ff00#0.3#\n"
      "end.rsw#0.2#");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].world, "good.rsw");
  EXPECT_TRUE(Parse("").empty());
  EXPECT_TRUE(Parse("// nothing but a comment # with marks #").empty());
}

}  // namespace
