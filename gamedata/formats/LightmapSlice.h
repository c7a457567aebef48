// One lightmap slice of a ground file: an 8 x 8 grid of texels, first 64 bytes of
// shadow intensity (255 is no shadow), then 64 RGB triples of coloured light (0 is
// none). The outer ring only guards against filtering across slices: a surface
// shows the inner 6 x 6 texels. Both the drawing and the tools that bake slices
// go through these few rules, so a different reading changes one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace LightmapSlice {

constexpr int Texels = 8;  // across and down
constexpr int Border = 1;  // texels of the guard ring on each side
constexpr size_t ShadowOffset = 0;
constexpr size_t ColorOffset = Texels * Texels;
constexpr size_t Size = ColorOffset + 3 * Texels * Texels;
static_assert(Size == 256, "a slice is 256 bytes");

// Byte offsets of texel (x, y), y counting the 8 rows as stored.
constexpr size_t ShadowAt(int x, int y) { return ShadowOffset + static_cast<size_t>(y * Texels + x); }
constexpr size_t ColorAt(int x, int y) { return ColorOffset + 3 * static_cast<size_t>(y * Texels + x); }

// Where corner k of a surface (0, 1, 2, 3 as its u and v corners) lies in the slice,
// as a fraction of the slice across (x) and down (y): corner 1 lies across from
// corner 0, corner 2 down from it, and only the inner square is covered.
constexpr float InnerLow = static_cast<float>(Border) / Texels;
constexpr float InnerHigh = static_cast<float>(Texels - Border) / Texels;
constexpr float CornerX(int k) { return (k & 1) ? InnerHigh : InnerLow; }
constexpr float CornerY(int k) { return (k & 2) ? InnerHigh : InnerLow; }

// The game shows the coloured light in 16 steps.
constexpr uint8_t Posterized(uint8_t c) { return static_cast<uint8_t>(c / 16 * 16); }

}  // namespace LightmapSlice
