#include "gamedata/formats/KeyedColours.h"

#include <limits>
#include <utility>

namespace {

enum TexelState : uint8_t { Uncoloured, Coloured, Queued };  // queued: in this layer or the next

// The distinct texels among the 8 around one: fewer on a side one or two texels long.
struct Neighbourhood {
  uint32_t texels[8];
  int count = 0;
};

// The texel's own place along a side, then the next and the one before, wrapping.
int PlacesAround(size_t place, size_t side, size_t out[3]) {
  out[0] = place;
  if (side == 1) return 1;
  out[1] = place + 1 == side ? 0 : place + 1;
  if (side == 2) return 2;
  out[2] = place == 0 ? side - 1 : place - 1;
  return 3;
}

Neighbourhood NeighboursOf(size_t x, size_t y, size_t width, size_t height) {
  size_t columns[3], rows[3];
  const int columnCount = PlacesAround(x, width, columns);
  const int rowCount = PlacesAround(y, height, rows);
  Neighbourhood around;
  for (int row = 0; row < rowCount; ++row)
    for (int column = 0; column < columnCount; ++column)
      if (row != 0 || column != 0) around.texels[around.count++] = static_cast<uint32_t>(rows[row] * width + columns[column]);
  return around;
}

}  // namespace

void FillKeyedColours(std::vector<uint8_t>& rgba, size_t width, size_t height) {
  if (width == 0 || height == 0 || width > std::numeric_limits<uint32_t>::max() / height) return;
  // Texel numbers fit 32 bits: no texture comes near 4 billion texels.
  const size_t count = width * height;
  if (rgba.size() / 4 < count) return;

  std::vector<uint8_t> state(count);
  bool anyKeyed = false, anyDrawn = false;
  for (size_t texel = 0; texel < count; ++texel) {
    const bool drawn = rgba[4 * texel + 3] != 0;
    state[texel] = drawn ? Coloured : Uncoloured;
    anyDrawn = anyDrawn || drawn;
    anyKeyed = anyKeyed || !drawn;
  }
  if (!anyKeyed || !anyDrawn) return;

  // Each texel joins one layer, and its neighbours are looked at when it is
  // coloured, so the work stays linear however far the keyed area reaches.
  std::vector<uint32_t> layer, next;
  for (size_t y = 0, texel = 0; y < height; ++y)
    for (size_t x = 0; x < width; ++x, ++texel) {
      if (state[texel] != Uncoloured) continue;
      const Neighbourhood around = NeighboursOf(x, y, width, height);
      for (int i = 0; i < around.count; ++i)
        if (state[around.texels[i]] == Coloured) {
          layer.push_back(static_cast<uint32_t>(texel));
          break;
        }
    }
  for (uint32_t texel : layer) state[texel] = Queued;

  while (!layer.empty()) {
    // Only texels coloured before this layer count, so the order within it does
    // not matter; the uncoloured ones around it make the next layer.
    next.clear();
    for (uint32_t texel : layer) {
      const Neighbourhood around = NeighboursOf(texel % width, texel / width, width, height);
      uint32_t sum[3] = {0, 0, 0}, found = 0;
      for (int i = 0; i < around.count; ++i) {
        const uint32_t neighbour = around.texels[i];
        if (state[neighbour] == Uncoloured) {
          state[neighbour] = Queued;
          next.push_back(neighbour);
        } else if (state[neighbour] == Coloured) {
          for (size_t channel = 0; channel < 3; ++channel) sum[channel] += rgba[4 * size_t(neighbour) + channel];
          ++found;
        }
      }
      if (found == 0) continue;  // never: a layer's texels touch the one before
      for (size_t channel = 0; channel < 3; ++channel)
        rgba[4 * size_t(texel) + channel] = static_cast<uint8_t>((sum[channel] + found / 2) / found);
    }
    for (uint32_t texel : layer) state[texel] = Coloured;
    std::swap(layer, next);
  }
}
