// Known answers for the GRF cipher, taken once from the real version 0x103
// archive alpha_data.grf (its table names and the first stored blocks of its
// entries), so that a wrong table or step can't pass by agreeing with our own
// writer. The decrypted blocks are zlib data: 78 9C is the stream's header.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gamedata/grf/GrfCipher.h"

namespace {

using Block = std::array<uint8_t, GrfBlockSize>;

struct BlockVector {
  const char* what;
  Block encrypted;
  Block decrypted;
};

const BlockVector Blocks[] = {
    {"data\\dungeon000.gat, block 0",
     {0x79, 0x9C, 0xB8, 0xA8, 0x3D, 0xEC, 0x31, 0xF2},
     {0x78, 0x9C, 0xEC, 0xBD, 0x7D, 0xA8, 0x65, 0xE7}},
    {"data\\dungeon000.gat, block 19",
     {0xD0, 0xC4, 0x84, 0xD1, 0x91, 0xC4, 0x90, 0x95},
     {0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4}},
    {"data\\gef_vilg00.gat, block 0",
     {0x78, 0x89, 0xA9, 0x93, 0x94, 0x49, 0x50, 0x34},
     {0x78, 0x9C, 0xED, 0xC3, 0xC1, 0x09, 0x00, 0x20}},
    {"data\\resnametable.txt, its only block: an empty zlib stream",
     {0x7C, 0xC8, 0x12, 0x11, 0x44, 0x15, 0x01, 0x55},
     {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
};

// A table's name field after its two leading bytes.
struct NameVector {
  std::vector<uint8_t> encoded;
  std::string name;
};

const NameVector Names[] = {
    {{0x03, 0x52, 0x13, 0x42, 0xC5, 0x52, 0x03, 0xA3, 0x66, 0x56, 0xB3, 0xE6, 0x42, 0x03,
      0x56, 0xB2, 0x36, 0x17, 0x56, 0x11, 0x15, 0x00, 0x55, 0x40, 0x00, 0x00, 0x00, 0x00},
     "data\\dungeon000.gat"},
    {{0x17, 0x52, 0x13, 0x52, 0x80, 0x57, 0x72, 0x12, 0xA1, 0x92, 0xB6, 0x52, 0x36, 0x53,
      0x56, 0xB5, 0x17, 0xA3, 0x63, 0x53, 0x12, 0x01, 0x44, 0x41, 0x00, 0x00, 0x00, 0x00},
     "data\\prt_intr01_a.gat"},
    {{0x17, 0x52, 0x53, 0x42, 0x85, 0x37, 0x03, 0x62, 0xF2, 0x17, 0xD3, 0x56, 0x06, 0x13,
      0x73, 0x96, 0x53, 0xA2, 0x53, 0x82, 0x16, 0x45, 0x44, 0x51, 0x00, 0x00, 0x00, 0x00},
     "data\\resnametable.txt"},
    {{0x07, 0x52, 0x13, 0x42, 0x85, 0x57, 0x03, 0x62, 0x46, 0xA3, 0x63, 0x53, 0x12, 0x01,
      0x44, 0x41, 0x00, 0x00, 0x00, 0x00},
     "data\\test.gat"},
};

}  // namespace

TEST(GrfCipherVectorsTest, BlocksOfTheRealArchiveDecrypt) {
  for (const BlockVector& v : Blocks) {
    Block block = v.encrypted;
    GrfDesBlock(block.data());
    EXPECT_EQ(block, v.decrypted) << v.what;
    // One round without the swap: the same call encrypts.
    GrfDesBlock(block.data());
    EXPECT_EQ(block, v.encrypted) << v.what;
  }
}

TEST(GrfCipherVectorsTest, AHeaderEncryptedEntryHasItsFirstTwentyBlocksDecrypted) {
  // data\dungeon000.gat (33513 compressed bytes): block 20 is stored as it is.
  const Block plain = {0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4};
  std::vector<uint8_t> stored(21 * GrfBlockSize, 0);
  auto put = [&stored](size_t index, const Block& block) {
    std::copy(block.begin(), block.end(), stored.begin() + index * GrfBlockSize);
  };
  auto at = [&stored](size_t index) {
    Block block;
    std::copy_n(stored.begin() + index * GrfBlockSize, GrfBlockSize, block.begin());
    return block;
  };
  put(0, Blocks[0].encrypted);
  put(19, Blocks[1].encrypted);
  put(20, plain);
  ASSERT_EQ(GrfOldVersionEncryption("data\\dungeon000.gat"), GrfEncryption::Header);
  DecryptGrfEntry(stored.data(), stored.size(), GrfEncryption::Header, 33513);
  EXPECT_EQ(at(0), Blocks[0].decrypted);
  EXPECT_EQ(at(19), Blocks[1].decrypted);
  EXPECT_EQ(at(20), plain);
}

TEST(GrfCipherVectorsTest, AMixedEntryOfOneBlock) {
  ASSERT_EQ(GrfOldVersionEncryption("data\\resnametable.txt"), GrfEncryption::Mixed);
  Block block = Blocks[3].encrypted;
  DecryptGrfEntry(block.data(), block.size(), GrfEncryption::Mixed, 8);
  EXPECT_EQ(block, Blocks[3].decrypted);
}

TEST(GrfCipherVectorsTest, TableNamesOfTheRealArchiveDecode) {
  for (const NameVector& v : Names) {
    std::vector<uint8_t> bytes = v.encoded;
    DecodeGrfName(bytes.data(), bytes.size());
    std::string name(bytes.begin(), bytes.end());
    EXPECT_EQ(name.substr(0, name.find('\0')), v.name);
    // The tail shorter than a block is stored as it is.
    size_t tail = bytes.size() % GrfBlockSize;
    EXPECT_TRUE(std::equal(bytes.end() - tail, bytes.end(), v.encoded.end() - tail)) << v.name;
  }
}
