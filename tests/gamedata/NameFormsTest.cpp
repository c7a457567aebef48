// The texts a CP949 name from the game's files may have on disk, and the
// readable text shown in window titles: the charsets through each system's
// converters (iconv on Linux, the code pages on Windows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/files/NameForms.h"

namespace {

// "필드바닥", the ground textures' folder, as the game's files hold it.
const std::string FieldFloorCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";
const std::string FieldFloorUtf8 = "필드바닥";
const std::string FieldFloorLatin1 = "ÇÊµå¹Ù´Ú";
// "뷁" is 0x94 0xEE: CP1252 and Latin-1 read the 0x94 differently.
const std::string BwoekCp949 = "\x94\xEE";

TEST(NameFormsTest, DecodesTheCharsetsOfExtractionTools) {
  NameConverters names;
  struct Case {
    std::string bytes;
    const char* charset;
    std::string text;
  };
  const std::vector<Case> cases = {
      {FieldFloorCp949, "CP949", FieldFloorUtf8},
      {FieldFloorCp949, "ISO-8859-1", FieldFloorLatin1},
      {FieldFloorCp949, "CP1252", FieldFloorLatin1},
      {FieldFloorCp949, "GBK", "鞘靛官蹿"},
      {BwoekCp949, "CP949", "뷁"},
      {BwoekCp949, "CP1252", "”î"},
      {BwoekCp949, "ISO-8859-1", "\u0094î"},
      {"grass.bmp", "CP949", "grass.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeName(names, c.bytes, c.charset).value_or("(none)"), c.text) << c.charset;
}

TEST(NameFormsTest, BytesWithoutMeaningFailUnlessTheyStandForThemselves) {
  NameConverters names;
  // A lead byte cut off at the end, and a byte CP949 never uses.
  EXPECT_FALSE(DecodeName(names, "\xC7", "CP949"));
  EXPECT_FALSE(DecodeName(names, "a\xFF", "CP949"));
  // 0x81 is undefined in CP1252; Windows reads it as U+0081.
  EXPECT_FALSE(DecodeName(names, "\x81", "CP1252"));
  EXPECT_EQ(DecodeName(names, "\x81\x80", "CP1252", true).value_or(""), "\u0081€");
  EXPECT_FALSE(DecodeName(names, "x", "NO-SUCH-CHARSET"));
}

TEST(NameFormsTest, Utf8Validity) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},         {"plain.rsm", true},   {FieldFloorUtf8, true},   {FieldFloorLatin1, true},
      {"\xF0\x9F\x98\x80", true},                {FieldFloorCp949, false}, {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false},                   {"\xED\xA0\x80", false},  {"\xF4\x90\x80\x80", false},
      {"\xE2\x82", false}, {"\x80", false},
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsUtf8(bytes), valid) << bytes;
}

TEST(NameFormsTest, FormsOfANameInOrderWithoutRepeats) {
  NameConverters names;
  EXPECT_EQ(NameForms(names, "Tree.RSM"), std::vector<std::string>{"Tree.RSM"});
  EXPECT_EQ(NameForms(names, FieldFloorCp949),
            (std::vector<std::string>{FieldFloorUtf8, FieldFloorLatin1, "鞘靛官蹿"}));
  EXPECT_EQ(NameForms(names, BwoekCp949 + ".bmp"),
            (std::vector<std::string>{"뷁.bmp", "”î.bmp", "\u0094î.bmp", DecodeName(names, BwoekCp949, "GBK").value() + ".bmp"}));
  // A UTF-8 name (a folder a user typed) stands first as itself, then for what its bytes say in CP949.
  std::vector<std::string> typed = NameForms(names, FieldFloorUtf8);
  ASSERT_FALSE(typed.empty());
  EXPECT_EQ(typed.front(), FieldFloorUtf8);
}

TEST(NameFormsTest, EntriesReadAsUtf8ElseCp949) {
  NameConverters names;
  EXPECT_EQ(EntryText(names, FieldFloorLatin1), FieldFloorLatin1);
  EXPECT_EQ(EntryText(names, FieldFloorCp949), FieldFloorUtf8);
  EXPECT_EQ(EntryText(names, "\xFF\xFF"), "\xFF\xFF");
}

TEST(NameFormsTest, MojibakeEntriesAlsoReadAsTheirKorean) {
  if (!DiskNamesMayBeMojibake) GTEST_SKIP() << "this system's disk keeps names in Unicode";
  NameConverters names;
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"grass.bmp", {"grass.bmp"}},
      {FieldFloorUtf8, {FieldFloorUtf8}},
      {FieldFloorCp949, {FieldFloorUtf8}},
      {FieldFloorLatin1, {FieldFloorLatin1, FieldFloorUtf8}},
      {"鞘靛官蹿", {"鞘靛官蹿", FieldFloorUtf8}},
      {"”îÇÊµå", {"”îÇÊµå", "뷁필드"}},
      // Latin text that happens to pair up as CP949 without giving Hangul stays as it is.
      {"café.bmp", {"café.bmp"}},
      {"Ñandú", {"Ñandú"}},
  };
  for (const auto& [entry, texts] : cases) EXPECT_EQ(EntryTexts(names, entry), texts) << entry;
}

TEST(NameFormsTest, OnlyAsciiLettersFold) {
  EXPECT_EQ(FoldAsciiCase("Prt_HOUSE01.Rsm"), "prt_house01.rsm");
  EXPECT_EQ(FoldAsciiCase("ÇÊ필드"), "ÇÊ필드");
}

TEST(NameFormsTest, ReadableNamesForTitles) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"prontera\\house.rsm", "prontera\\house.rsm"},
      {FieldFloorCp949 + "\\tree.rsm", FieldFloorUtf8 + "\\tree.rsm"},
      // Already UTF-8 (and not CP949): kept.
      {"\xEB\xB7\x81.rsm", "\xEB\xB7\x81.rsm"},
      // Cut in the middle of a character: the stray byte becomes U+FFFD.
      {"ab\xC7", "ab\uFFFD"},
      {"\xFF" + FieldFloorCp949, "\uFFFD" + FieldFloorUtf8},
  };
  for (const auto& [name, readable] : cases) {
    EXPECT_EQ(ReadableName(name), readable);
    EXPECT_TRUE(IsUtf8(ReadableName(name)));
  }
}

TEST(NameFormsTest, ListedMojibakeReadsAsKoreanWhereTheDiskKeepsIt) {
  NameConverters names;
  if (DiskNamesMayBeMojibake) {
    // The listing's DisplayName has read it already: nothing is left to read.
    EXPECT_EQ(ReadableListedPath(names, "data\\" + FieldFloorLatin1 + ".rsw"), "");
    return;
  }
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"data\\model\\tree.rsm", ""},
      {"data\\" + FieldFloorUtf8 + ".rsw", ""},
      {"data\\model\\café\\x.rsm", ""},
      {"data\\" + FieldFloorLatin1 + ".rsw", "data\\" + FieldFloorUtf8 + ".rsw"},
      {"data\\model\\" + FieldFloorLatin1 + "\\”îÇÊµå.rsm", "data\\model\\" + FieldFloorUtf8 + "\\뷁필드.rsm"},
  };
  for (const auto& [listed, readable] : cases) EXPECT_EQ(ReadableListedPath(names, listed), readable) << listed;
}

}  // namespace
