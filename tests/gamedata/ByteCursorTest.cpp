// The cursor every reader parses through: stored counts are never trusted past
// the bytes left, and fixed name fields end at their first NUL or their size.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "gamedata/ByteCursor.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(ByteCursorTest, WholeRecordsNeverExceedWhatIsLeft) {
  // The vector holds ten zero bytes, because only the size matters here: WholeRecords is asked how
  // many records fit and nothing is read.
  const std::vector<uint8_t> ten(10);
  ByteCursor cursor(ten.data(), ten.size());
  cursor.Skip(1);  // 9 bytes left
  struct Case {
    int64_t count;
    size_t recordSize;
    size_t whole;
  } cases[] = {
      {-1, 4, 0},
      {0, 4, 0},
      {2, 4, 2},
      {3, 4, 2},
      {std::numeric_limits<int64_t>::max(), 4, 2},
      {std::numeric_limits<int64_t>::max(), std::numeric_limits<size_t>::max(), 0},
      {5, 0, 5},  // records of no bytes all fit
  };
  // With 9 bytes left and records of 4, 9 / 4 = 2 caps the counts 3 and int64 max alike. The huge
  // counts catch a check that multiplies count by size, as that product would wrap round and could
  // seem to fit.
  for (const Case& c : cases)
    EXPECT_EQ(cursor.WholeRecords(c.count, c.recordSize), c.whole) << c.count << " x " << c.recordSize;
}

TEST(ByteCursorTest, CountedRecordsTellWhenTheCountLies) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<uint16_t> records;
    bool cut;
    size_t positionAfter;
  } cases[] = {
      {"all there", {2, 0, 0, 0, 1, 0, 2, 0, 9}, {1, 2}, false, 8},
      {"claims more", {3, 0, 0, 0, 1, 0, 2, 0, 9}, {1, 2}, true, 8},
      {"negative claims none", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0}, {}, false, 4},
      {"the file ends inside the count", {7}, {}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteCursor cursor(c.bytes.data(), c.bytes.size());
    // Starts as the opposite of the expected value, so the check below passes only if ReadRecords
    // writes the flag in both outcomes.
    bool cut = !c.cut;
    // The 2 is the size of one stored record, matching what the lambda consumes. For "claims more"
    // the count 3 takes 4 bytes, the 5 left hold 5 / 2 = 2 whole records, and the cursor stops at
    // 4 + 4 = 8 with the odd byte unread.
    std::vector<uint16_t> records =
        cursor.ReadRecords<uint16_t>(2, [](ByteCursor& in) { return in.ReadUInt16(); }, &cut);
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(cut, c.cut);
    EXPECT_EQ(cursor.Position(), c.positionAfter);
  }
}

TEST(ByteCursorTest, FixedNamesEndAtTheirNulOrFillTheField) {
  // The length 6 is given because a string built from the bare literal would end at the NUL and
  // lose "zz", which shows that a name's field is skipped whole.
  const std::vector<uint8_t> bytes = Bytes(std::string("abc\0zz", 6) + "defghi");
  ByteCursor cursor(bytes.data(), bytes.size());
  EXPECT_EQ(cursor.ReadFixedName(6), "abc");
  EXPECT_EQ(cursor.Position(), 6u);
  EXPECT_EQ(cursor.ReadFixedName(4), "defg");
  EXPECT_EQ(cursor.ReadFixedName(40), "hi") << "past the end reads as NULs";
  EXPECT_TRUE(cursor.AtEnd());
}
