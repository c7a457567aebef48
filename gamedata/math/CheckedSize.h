// Counts and byte sizes multiplied and added without wrapping. A result past
// what 64 bits hold comes out as SizeOverflow, which no budget admits and no
// buffer is sized by, so a hostile count can't wrap into a small allocation.
#pragma once

#include <cstdint>
#include <limits>

constexpr uint64_t SizeOverflow = std::numeric_limits<uint64_t>::max();

constexpr uint64_t SizeProduct(uint64_t a, uint64_t b) {
  uint64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? SizeOverflow : product;
}

template <typename... More>
constexpr uint64_t SizeProduct(uint64_t a, uint64_t b, uint64_t c, More... more) {
  return SizeProduct(SizeProduct(a, b), c, more...);
}

constexpr uint64_t SizeSum(uint64_t a, uint64_t b) {
  uint64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? SizeOverflow : sum;
}

template <typename... More>
constexpr uint64_t SizeSum(uint64_t a, uint64_t b, uint64_t c, More... more) {
  return SizeSum(SizeSum(a, b), c, more...);
}

// Whether a count can be handed to an API that takes it as a signed 32-bit
// number (GL's first vertices, vertex counts and sizes).
constexpr bool FitsInt32(uint64_t count) { return count <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()); }
