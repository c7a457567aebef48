#include "gamedata/grf/GrfCipher.h"

#include <cstring>

namespace {

// The standard DES tables (FIPS 46-3). Bits count from 1, the most significant
// bit of the first byte.
constexpr uint8_t InitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,  //
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,  //
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,  //
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr uint8_t FinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,  //
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,  //
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,  //
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
constexpr uint8_t Expansion[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,  //
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,  //
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr uint8_t RoundPermutation[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,  //
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// Each box: four rows of sixteen, row from the outer bits of the 6-bit input.
constexpr uint8_t SubstitutionBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5,  3,  8,  4,  1,  14, 8,  13, 6, 2, 11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7,  2,  13, 12, 0,  5,  10, 3,  13, 4,  7,  15, 2,
     8,  14, 12, 0,  1,  10, 6,  9,  11, 5,  0,  14, 7,  11, 10, 4,  13, 1,  5,  8,  12, 6,
     9,  3,  2,  15, 13, 8,  10, 1,  3,  15, 4,  2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6,  3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,  13, 7,  0,  9,  3,  4,
     6,  10, 2,  8,  5,  14, 12, 11, 15, 1,  13, 6,  4,  9,  8,  15, 3,  0,  11, 1,  2,  12,
     5,  10, 14, 7,  1,  10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3,  0,  6,  9,  10, 1,  2,  8,  5,  11, 12, 4,  15, 13, 8,  11, 5,  6,  15,
     0,  3,  4,  7,  2,  12, 1,  10, 14, 9,  10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3,  14,
     5,  2,  8,  4,  3,  15, 0,  6,  10, 1,  13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5,  0,  15, 10, 3,  9,  8,  6,  4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0,  14, 11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11, 10, 15, 4,  2,  7,  12,
     9,  5,  6,  1,  13, 14, 0,  11, 3,  8,  9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10,
     1,  13, 11, 6,  4,  3,  2,  12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8,  13, 3,  12, 9,  7,  5,  10, 6,  1,  13, 0,  11, 7,  4,  9,
     1,  10, 14, 3,  5,  12, 2,  15, 8,  6,  1,  4,  11, 13, 12, 3,  7,  14, 10, 15, 6,  8,
     0,  5,  9,  2,  6,  11, 13, 8,  1,  4,  10, 7,  9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,  1,  15, 13, 8,  10, 3,
     7,  4,  12, 5,  6,  11, 0,  14, 9,  2,  7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13,
     15, 3,  5,  8,  2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

// Picks count bits out of a width-bit value, bit table[i] of the input becoming
// bit i + 1 of the output (both counted from the most significant).
uint64_t Permute(uint64_t in, const uint8_t* table, int count, int width) {
  uint64_t out = 0;
  for (int i = 0; i < count; ++i) out = (out << 1) | ((in >> (width - table[i])) & 1u);
  return out;
}

// The round function with a zero round key: expansion, the eight boxes, the permutation.
uint32_t RoundFunction(uint32_t right) {
  uint64_t expanded = Permute(right, Expansion, 48, 32);
  uint32_t boxed = 0;
  for (int box = 0; box < 8; ++box) {
    unsigned six = static_cast<unsigned>(expanded >> (42 - 6 * box)) & 0x3Fu;
    unsigned row = ((six >> 4) & 2u) | (six & 1u);
    unsigned column = (six >> 1) & 0xFu;
    boxed = (boxed << 4) | SubstitutionBoxes[box][row * 16 + column];
  }
  return static_cast<uint32_t>(Permute(boxed, RoundPermutation, 32, 32));
}

// A shuffled block's bytes go back to their places; the last one is swapped.
void UnshuffleBlock(uint8_t block[GrfBlockSize]) {
  uint8_t in[GrfBlockSize];
  std::memcpy(in, block, GrfBlockSize);
  block[0] = in[3];
  block[1] = in[4];
  block[2] = in[6];
  block[3] = in[0];
  block[4] = in[1];
  block[5] = in[2];
  block[6] = in[5];
  block[7] = GrfShuffleSubstitute(in[7]);
}

bool EndsWithFolded(const std::string& name, const char* extension) {
  size_t length = std::strlen(extension);
  if (name.size() < length) return false;
  for (size_t i = 0; i < length; ++i) {
    char c = name[name.size() - length + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != extension[i]) return false;
  }
  return true;
}

}  // namespace

void GrfDesBlock(uint8_t block[GrfBlockSize]) {
  uint64_t value = 0;
  for (size_t i = 0; i < GrfBlockSize; ++i) value = (value << 8) | block[i];
  uint64_t permuted = Permute(value, InitialPermutation, 64, 64);
  uint32_t left = static_cast<uint32_t>(permuted >> 32);
  uint32_t right = static_cast<uint32_t>(permuted);
  left ^= RoundFunction(right);
  value = Permute((static_cast<uint64_t>(left) << 32) | right, FinalPermutation, 64, 64);
  for (size_t i = GrfBlockSize; i-- > 0;) {
    block[i] = static_cast<uint8_t>(value);
    value >>= 8;
  }
}

void DecodeGrfName(uint8_t* bytes, size_t size) {
  for (size_t start = 0; start + GrfBlockSize <= size; start += GrfBlockSize) {
    for (size_t i = start; i < start + GrfBlockSize; ++i)
      bytes[i] = static_cast<uint8_t>((bytes[i] << 4) | (bytes[i] >> 4));
    GrfDesBlock(bytes + start);
  }
}

size_t GrfMixedCycle(uint64_t compressedSize) {
  size_t digits = 1;
  for (uint64_t rest = compressedSize; rest >= 10; rest /= 10) ++digits;
  if (digits < 3) return 1;
  if (digits < 5) return digits + 1;
  if (digits < 7) return digits + 9;
  return digits + 15;
}

uint8_t GrfShuffleSubstitute(uint8_t value) {
  constexpr uint8_t Pairs[][2] = {{0x00, 0x2B}, {0x6C, 0x80}, {0x01, 0x68}, {0x48, 0x77},
                                  {0x60, 0xFF}, {0xB9, 0xC0}, {0xFE, 0xEB}};
  for (const auto& pair : Pairs) {
    if (value == pair[0]) return pair[1];
    if (value == pair[1]) return pair[0];
  }
  return value;
}

void DecryptGrfEntry(uint8_t* data, size_t size, GrfEncryption encryption, uint64_t compressedSize) {
  if (encryption == GrfEncryption::None) return;
  size_t blocks = size / GrfBlockSize;
  size_t cycle = GrfMixedCycle(compressedSize);
  size_t plainCount = 0;  // blocks past the leading ones left out of the DES round
  for (size_t i = 0; i < blocks; ++i) {
    uint8_t* block = data + i * GrfBlockSize;
    if (i < GrfLeadingDesBlocks) {
      GrfDesBlock(block);
      continue;
    }
    if (encryption == GrfEncryption::Header) return;
    if (i % cycle == 0) {
      GrfDesBlock(block);
      continue;
    }
    if (plainCount != 0 && plainCount % GrfShuffleInterval == 0) UnshuffleBlock(block);
    ++plainCount;
  }
}

GrfEncryption GrfOldVersionEncryption(const std::string& name) {
  for (const char* extension : {".gnd", ".gat", ".act", ".str"})
    if (EndsWithFolded(name, extension)) return GrfEncryption::Header;
  return GrfEncryption::Mixed;
}
