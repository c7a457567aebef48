// Damaged archives in a game folder: each kind of damage makes its archive or
// entry unreadable with one message on standard error naming the archive, and
// nothing is read outside the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/files/DiskNames.h"
#include "gamedata/writers/GrfWriter.h"
#include "tests/support/TempDir.h"

namespace {

// Builds a GRF archive of two files for each case, spoils it in one way and checks how GameFiles
// copes. A case does its damage either to the writer's entry before the image is laid out or to
// the finished bytes. The image then goes into a temporary game folder, where the same file is
// read twice while standard error is captured, so both the results and the number of messages can
// be checked.
std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// Low byte first, as GRF stores its numbers: 0x300 at 42 becomes 00 03 00 00. The four bytes must
// already exist, since the vector is not grown.
void SetUInt32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

struct DamageCase {
  // Also becomes the test's name, so two cases must still differ once their spaces and signs are
  // underscores.
  const char* what;
  uint32_t version;
  std::function<void(GrfWriterEntry& world)> damageEntry;  // before writing
  std::function<void(GrfImage& image)> damageImage;        // after writing
  std::string message;  // what the one message says after the archive's name
  // True for the table cut after its first entry: world.rsw is written first, so it stays readable
  // although the damage is reported.
  bool worldReadable = false;
};

// A null function leaves that stage alone. In the header the table offset is at 30, the file count
// at 38 and the version at 42; the count is not stored plain, so a 3 there comes out negative.
// World.rsw holds 3000 equal bytes: a claim of 2999 is one too few, and 1 << 24 is under the size
// limit but more than so short a stream can give.
const DamageCase Cases[] = {
    {"truncated header", 0x200, nullptr, [](GrfImage& g) { g.bytes.resize(30); }, "is too short for a GRF header"},
    {"no signature", 0x200, nullptr, [](GrfImage& g) { g.bytes[0] = 'X'; }, "has no GRF header"},
    {"unknown version", 0x200, nullptr, [](GrfImage& g) { SetUInt32(g.bytes, 42, 0x300); }, "is of version 0x300"},
    {"negative count", 0x103, nullptr, [](GrfImage& g) { SetUInt32(g.bytes, 38, 3); }, "negative file count"},
    {"table offset past the end", 0x103, nullptr, [](GrfImage& g) { SetUInt32(g.bytes, 30, 0x7FFFFFF0); },
     "has its file table outside the file"},
    {"corrupt table", 0x200, nullptr,
     [](GrfImage& g) {
       // A 0x200 table starts with two 4-byte sizes, then its zlib stream. Starting at 10 spares
       // the sizes and the stream's two header bytes, so it is the inflating that fails.
       for (size_t i = g.tableStart + 10; i < g.tableStart + 20; ++i) g.bytes[i] ^= 0x5A;
     },
     "has a file table that does not decompress"},
    {"table claims too much", 0x200, nullptr, [](GrfImage& g) { SetUInt32(g.bytes, g.tableStart + 4, 0xFFFFFFF0); },
     "more than its data can hold"},
    {"table cut short", 0x200, nullptr, [](GrfImage& g) { g.bytes.resize(g.tableStart + 20); },
     "has its file table outside the file"},
    {"table of 0x103 cut short", 0x103, nullptr, [](GrfImage& g) { g.bytes.resize(g.bytes.size() - 5); },
     "has a file table that ends after 1 of its 2 entries", true},
    {"entry past the end", 0x200, [](GrfWriterEntry& e) { e.tableOffset = 0xFFFFFF00; }, nullptr,
     "entry \"data\\world.rsw\" has sizes or an offset outside the archive"},
    {"entry of 0x103 past the end", 0x103, [](GrfWriterEntry& e) { e.tableOffset = 0x10000; }, nullptr,
     "entry \"data\\world.rsw\" has sizes or an offset outside the archive"},
    {"entry larger than the archive", 0x200, [](GrfWriterEntry& e) { e.tableCompressedSize = 0x7FFFFFFF; }, nullptr,
     "has sizes or an offset outside the archive"},
    {"entry claims a huge size", 0x200, [](GrfWriterEntry& e) { e.tableRealSize = 0xFFFFFFF0; }, nullptr,
     "entry \"data\\world.rsw\" is 4294967280 bytes, too large to read"},
    {"entry claims more than zlib can give", 0x200, [](GrfWriterEntry& e) { e.tableRealSize = 1 << 24; }, nullptr,
     "entry \"data\\world.rsw\" claims 16777216 bytes, more than its data can hold"},
    {"entry one byte shorter than its data", 0x200, [](GrfWriterEntry& e) { e.tableRealSize = e.bytes.size() - 1; },
     nullptr, "entry \"data\\world.rsw\" has data that does not decompress"},
    {"bad zlib data", 0x200, nullptr,
     [](GrfImage& g) {
       // The two zlib header bytes are spared: data without them counts as encrypted, which is not
       // reported as damage.
       for (size_t i = 2; i < g.storedSizes[0]; ++i) g.bytes[g.dataStarts[0] + i] ^= 0xA5;
     },
     "entry \"data\\world.rsw\" has data that does not decompress"},
    {"bad zlib data, encrypted", 0x103, nullptr,
     [](GrfImage& g) { g.bytes[g.dataStarts[0] + 3] ^= 0xFF; },
     "entry \"data\\world.rsw\" has data that does not decompress"},
};

class GrfDamageTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  TempDir game;
};

}  // namespace

TEST_P(GrfDamageTest, OneMessageNamingTheArchiveAndNoCrash) {
  const DamageCase& damage = GetParam();
  std::vector<GrfWriterEntry> entries = {{"data\\world.rsw", Text(std::string(3000, 'w'))},
                                         {"data\\ground.gnd", Text("the ground")}};
  if (damage.damageEntry) damage.damageEntry(entries[0]);
  GrfImage image = MakeGrf(damage.version, entries);
  if (damage.damageImage) damage.damageImage(image);
  game.Write("data.grf", image.bytes);

  // Capturing starts before GameFiles exists, so a message from any step of its work is caught.
  testing::internal::CaptureStderr();
  GameFiles files;
  std::optional<std::vector<uint8_t>> world = files.Read(game.Path() + "\\data\\world.rsw");
  // The same object is asked again: the result must not change, and no second message may follow.
  std::optional<std::vector<uint8_t>> again = files.Read(game.Path() + "\\data\\world.rsw");
  std::string messages = testing::internal::GetCapturedStderr();

  EXPECT_EQ(world.has_value(), damage.worldReadable);
  EXPECT_EQ(again.has_value(), damage.worldReadable);
  if (damage.worldReadable) {
    EXPECT_EQ(*world, entries[0].bytes);
  }
  const std::string expected = "GRF archive \"" + game.Path() + NativeSeparator + "data.grf\"";
  EXPECT_EQ(messages.rfind(expected, 0), 0u) << messages;
  EXPECT_NE(messages.find(damage.message), std::string::npos) << messages;
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << "one message, once: " << messages;
}

INSTANTIATE_TEST_SUITE_P(Damage, GrfDamageTest, ::testing::ValuesIn(Cases), [](const auto& testCase) {
  std::string name;
  // GoogleTest takes only letters, digits and underscores here: "bad zlib data, encrypted" becomes
  // bad_zlib_data__encrypted.
  for (const char* c = testCase.param.what; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});
