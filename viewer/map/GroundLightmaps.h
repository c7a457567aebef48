// A ground's lightmap slices as textures: the slices packed side by side into
// atlas pages, one page of shadow intensity (luminance) and one of coloured light
// (RGB, in the game's 16 steps) per page. The packing is plain arithmetic, apart
// from the one call that hands the pages to OpenGL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace LightmapAtlas {

constexpr int CellsAcross = 256;  // slices in a row of a page
constexpr int PageWidth = CellsAcross * 8;
constexpr int MaxRows = 256;  // a page is at most 2048 texels high
constexpr size_t SlicesPerPage = static_cast<size_t>(CellsAcross) * MaxRows;

// Where a slice lies: its page and its whole 8 x 8 square in that page's texture coordinates.
struct Place {
  size_t page;
  float s0, t0, s1, t1;
};

size_t PageCount(size_t sliceCount);
// Texels down a page: the rows it holds, rounded up to a power of two.
int PageHeight(size_t sliceCount, size_t page);
// The slice must be below sliceCount.
Place PlaceOf(size_t slice, size_t sliceCount);
// The texture coordinate of corner k (0 to 3, as a surface numbers its corners) of the slice's inner square.
void CornerCoordinate(const Place& place, int k, float& s, float& t);

// One page's pixels, rows from t = 0: shadow one byte a texel, colour three. Texels no slice covers are
// left without shadow or colour.
void FillPage(const std::vector<std::array<uint8_t, 256>>& slices, size_t page, std::vector<uint8_t>& shadow,
              std::vector<uint8_t>& color);

}  // namespace LightmapAtlas

// What a slice changes on the surface that shows it, over its inner texels.
struct SliceEffect {
  bool shadow = false;  // some texel is darker than white
  bool color = false;   // some texel adds light once posterized
};
SliceEffect EffectOf(const std::array<uint8_t, 256>& slice);

// The atlas pages as OpenGL textures of the context current when they were made.
class GroundLightmaps {
 public:
  // Makes both textures of every page; nothing for no slices.
  void Build(const std::vector<std::array<uint8_t, 256>>& slices);
  // Forgets the textures (they stay with their context) for the next load.
  void Forget();
  bool Built() const { return built; }
  uint32_t ShadowTexture(size_t page) const { return shadowTextures[page]; }
  uint32_t ColorTexture(size_t page) const { return colorTextures[page]; }
  size_t PageCount() const { return shadowTextures.size(); }

 private:
  bool built = false;
  std::vector<uint32_t> shadowTextures, colorTextures;
};
