// The cipher of GRF archives. Versions 0x102 and 0x103 hide every name of their
// file table, and the contents of their entries, behind a keyless variant of DES:
// a single Feistel round with all-zero round keys between the standard initial
// and final permutations. Entries of any version may carry it on their first 20
// blocks only ("header") or, mixed with a byte shuffle, over the whole entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class GrfEncryption { None, Header, Mixed };

constexpr size_t GrfBlockSize = 8;
// Blocks at the start of an encrypted entry that always go through the DES round.
constexpr size_t GrfLeadingDesBlocks = 20;
// Of the blocks a mixed entry leaves out of the DES round, every this many is shuffled.
constexpr size_t GrfShuffleInterval = 7;

// The DES round on one 8-byte block. Being one Feistel round without the swap,
// it is its own inverse: the same call encrypts and decrypts.
void GrfDesBlock(uint8_t block[GrfBlockSize]);

// A name of a 0x102/0x103 table, in place: each whole block has its nibbles
// swapped, then goes through the DES round; a shorter tail is left as it is.
void DecodeGrfName(uint8_t* bytes, size_t size);

// After the first 20 blocks, a mixed entry sends one block in this many through
// the DES round; the gap grows with the decimal digits of its compressed size.
size_t GrfMixedCycle(uint64_t compressedSize);

// The byte swaps applied to the last byte of a shuffled block (its own inverse).
uint8_t GrfShuffleSubstitute(uint8_t value);

// Decrypts an entry's stored bytes in place, over whole blocks (a tail shorter
// than a block is never encrypted). compressedSize picks the mixed cycle.
void DecryptGrfEntry(uint8_t* data, size_t size, GrfEncryption encryption, uint64_t compressedSize);

// Tables of versions 0x102/0x103 don't say how an entry is encrypted: the name's
// extension does. Grounds, altitudes, actions and effects (.gnd .gat .act .str)
// have their header encrypted, every other file is mixed.
GrfEncryption GrfOldVersionEncryption(const std::string& name);
