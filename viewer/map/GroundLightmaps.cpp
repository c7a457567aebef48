#include "viewer/map/GroundLightmaps.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "gamedata/formats/LightmapSlice.h"

namespace LightmapAtlas {

namespace {

constexpr int SliceTexels = LightmapSlice::Texels;

size_t SlicesOnPage(size_t sliceCount, size_t page) {
  size_t first = page * SlicesPerPage;
  if (first >= sliceCount) return 0;
  size_t left = sliceCount - first;
  return left < SlicesPerPage ? left : SlicesPerPage;
}

}  // namespace

size_t PageCount(size_t sliceCount) { return (sliceCount + SlicesPerPage - 1) / SlicesPerPage; }

int PageHeight(size_t sliceCount, size_t page) {
  size_t rows = (SlicesOnPage(sliceCount, page) + CellsAcross - 1) / CellsAcross;
  int height = SliceTexels;
  while (static_cast<size_t>(height) < rows * SliceTexels) height *= 2;
  return height;
}

Place PlaceOf(size_t slice, size_t sliceCount) {
  Place place;
  place.page = slice / SlicesPerPage;
  size_t onPage = slice % SlicesPerPage;
  float width = PageWidth, height = static_cast<float>(PageHeight(sliceCount, place.page));
  float x = static_cast<float>(onPage % CellsAcross * SliceTexels);
  float y = static_cast<float>(onPage / CellsAcross * SliceTexels);
  place.s0 = x / width;
  place.s1 = (x + SliceTexels) / width;
  place.t0 = y / height;
  place.t1 = (y + SliceTexels) / height;
  return place;
}

void CornerCoordinate(const Place& place, int k, float& s, float& t) {
  s = place.s0 + (place.s1 - place.s0) * LightmapSlice::CornerX(k);
  t = place.t0 + (place.t1 - place.t0) * LightmapSlice::CornerY(k);
}

void FillPage(const std::vector<std::array<uint8_t, 256>>& slices, size_t page, std::vector<uint8_t>& shadow,
              std::vector<uint8_t>& color) {
  size_t height = static_cast<size_t>(PageHeight(slices.size(), page));
  shadow.assign(PageWidth * height, 255);
  color.assign(3 * PageWidth * height, 0);
  size_t first = page * SlicesPerPage, count = SlicesOnPage(slices.size(), page);
  for (size_t i = 0; i < count; ++i) {
    const std::array<uint8_t, 256>& slice = slices[first + i];
    size_t x0 = i % CellsAcross * SliceTexels, y0 = i / CellsAcross * SliceTexels;
    for (int y = 0; y < SliceTexels; ++y) {
      for (int x = 0; x < SliceTexels; ++x) {
        size_t at = (y0 + static_cast<size_t>(y)) * PageWidth + x0 + static_cast<size_t>(x);
        shadow[at] = slice[LightmapSlice::ShadowAt(x, y)];
        for (size_t c = 0; c < 3; ++c)
          color[3 * at + c] = LightmapSlice::Posterized(slice[LightmapSlice::ColorAt(x, y) + c]);
      }
    }
  }
}

}  // namespace LightmapAtlas

SliceEffect EffectOf(const std::array<uint8_t, 256>& slice) {
  using namespace LightmapSlice;
  SliceEffect effect;
  // The guard ring counts too: filtering at a surface's edge reaches halfway into it.
  for (int y = 0; y < Texels; ++y) {
    for (int x = 0; x < Texels; ++x) {
      effect.shadow = effect.shadow || slice[ShadowAt(x, y)] != 255;
      for (size_t c = 0; c < 3; ++c) effect.color = effect.color || Posterized(slice[ColorAt(x, y) + c]) != 0;
    }
  }
  return effect;
}

namespace {

void MakeTexture(uint32_t texture, GLint format, int height, const std::vector<uint8_t>& pixels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // Smooth across a surface; the guard ring keeps the filter inside each slice.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, format, LightmapAtlas::PageWidth, height, 0, static_cast<GLenum>(format),
               GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace

void GroundLightmaps::Build(const std::vector<std::array<uint8_t, 256>>& slices) {
  Forget();
  built = true;
  size_t pages = LightmapAtlas::PageCount(slices.size());
  if (pages == 0) return;
  shadowTextures.assign(pages, 0);
  colorTextures.assign(pages, 0);
  glGenTextures(static_cast<GLsizei>(pages), shadowTextures.data());
  glGenTextures(static_cast<GLsizei>(pages), colorTextures.data());
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<uint8_t> shadow, color;
  for (size_t page = 0; page < pages; ++page) {
    LightmapAtlas::FillPage(slices, page, shadow, color);
    int height = LightmapAtlas::PageHeight(slices.size(), page);
    MakeTexture(shadowTextures[page], GL_LUMINANCE, height, shadow);
    MakeTexture(colorTextures[page], GL_RGB, height, color);
  }
  glPopClientAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void GroundLightmaps::Forget() {
  built = false;
  shadowTextures.clear();
  colorTextures.clear();
}
