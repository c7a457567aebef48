// Our decoders against independent ones on the same files: BMP (decoded by
// stb_image in the viewer) against SDL's loader, TGA (our own decoder) against
// stb_image's. Generated pictures always; the game's own textures when present.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/writers/ImageWriters.h"
#include "viewer/texture/BitmapImage.h"
#include "viewer/texture/TgaImage.h"

// A private copy of stb_image's TGA decoder, apart from the viewer's BMP one.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Red, green, blue rows, top row first, as SDL decodes them; none when it can't.
std::optional<Bytes> SdlRgbTopRowFirst(const Bytes& file, int& width, int& height) {
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (!loaded) return std::nullopt;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
  SDL_FreeSurface(loaded);
  if (!surface) return std::nullopt;
  width = surface->w;
  height = surface->h;
  Bytes rgb;
  for (int row = 0; row < height; ++row) {
    const uint8_t* line = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch;
    rgb.insert(rgb.end(), line, line + width * 3);
  }
  return rgb;
}

// Our rows are bottom row first: compare them turned over.
Bytes TopRowFirst(const Bytes& pixels, int width, int height, int channels) {
  Bytes out;
  size_t rowBytes = static_cast<size_t>(width) * channels;
  for (int row = height - 1; row >= 0; --row)
    out.insert(out.end(), pixels.begin() + row * rowBytes, pixels.begin() + (row + 1) * rowBytes);
  return out;
}

void ExpectSameAsSdl(const Bytes& file) {
  std::optional<DecodedPicture> ours = DecodeBitmapImage(file.data(), file.size());
  int width = 0, height = 0;
  std::optional<Bytes> theirs = SdlRgbTopRowFirst(file, width, height);
  ASSERT_TRUE(theirs) << SDL_GetError();
  ASSERT_TRUE(ours);
  ASSERT_EQ(ours->width, width);
  ASSERT_EQ(ours->height, height);
  EXPECT_TRUE(TopRowFirst(ours->pixels, width, height, 3) == *theirs);
}

void ExpectSameAsStb(const Bytes& file) {
  TgaImage ours;
  std::string refusal;
  ASSERT_TRUE(DecodeTga(file.data(), file.size(), ours, refusal)) << refusal;
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> theirs(
      stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels,
                            ours.bytesPerPixel),
      stbi_image_free);
  ASSERT_TRUE(theirs) << stbi_failure_reason();
  ASSERT_EQ(ours.width, width);
  ASSERT_EQ(ours.height, height);
  // stb_image turns the picture as the origin bit says; we deliver rows as stored.
  bool storedTopDown = ours.imageDescriptor & 0x20;
  Bytes expected(theirs.get(), theirs.get() + static_cast<size_t>(width) * height * ours.bytesPerPixel);
  Bytes got = storedTopDown ? ours.pixels : TopRowFirst(ours.pixels, width, height, ours.bytesPerPixel);
  EXPECT_TRUE(got == expected);
}

// A small deterministic generator, so failures repeat.
struct Noise {
  uint32_t state;
  uint8_t Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<uint8_t>(state >> 24);
  }
};

// width x height pixels of channels bytes; runs of equal pixels so that
// run-length files use both kinds of packet; colours from a small set when few.
Bytes Generate(int width, int height, int channels, uint32_t seed, bool fewColours) {
  Noise noise{seed};
  Bytes pixels;
  Bytes pixel(channels);
  for (int i = 0; i < width * height; ++i) {
    if (i == 0 || noise.Next() < 150) {
      for (auto& byte : pixel) byte = fewColours ? static_cast<uint8_t>((noise.Next() & 7) * 36) : noise.Next();
    }
    pixels.insert(pixels.end(), pixel.begin(), pixel.end());
  }
  return pixels;
}

const std::pair<int, int> Sizes[] = {{1, 1}, {2, 3}, {5, 4}, {7, 1}, {16, 16}, {31, 9}, {130, 3}, {3, 130}};

TEST(TextureDifferential, GeneratedBmpsMatchSdl) {
  uint32_t seed = 1;
  for (auto [width, height] : Sizes) {
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << (topDown ? " top-down" : ""));
      Bytes rgb = Generate(width, height, 3, seed++, false);
      Bytes few = Generate(width, height, 3, seed++, true);
      ExpectSameAsSdl(MakeBmp24(width, height, rgb, topDown));
      ExpectSameAsSdl(MakeBmp32(width, height, rgb, topDown));
      ExpectSameAsSdl(MakeBmp8(width, height, few, topDown));
    }
  }
}

TEST(TextureDifferential, GeneratedTgasMatchStb) {
  uint32_t seed = 100;
  for (auto [width, height] : Sizes) {
    for (int bits : {24, 32}) {
      for (bool runLength : {false, true}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << " " << bits << (runLength ? " rle" : ""));
        ExpectSameAsStb(MakeTga(width, height, bits, Generate(width, height, bits / 8, seed++, false), runLength));
      }
    }
  }
}

std::vector<fs::path> FilesEndingIn(const fs::path& folder, const std::string& lowerEnding) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (it->is_regular_file() && name.size() >= lowerEnding.size() &&
        name.compare(name.size() - lowerEnding.size(), lowerEnding.size(), lowerEnding) == 0)
      found.push_back(it->path());
  }
  return found;
}

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TextureDifferential, GameTexturesMatch) {
  fs::path root = MORVIC_REALDATA_DIR;
  std::vector<fs::path> bmps = FilesEndingIn(root / "data" / "texture", ".bmp");
  std::vector<fs::path> tgas = FilesEndingIn(root / "tga", ".tga");
  if (bmps.empty() && tgas.empty()) GTEST_SKIP() << "no game textures under " << root;
  // Every fourth BMP keeps the test quick; they are all of the same few kinds.
  std::sort(bmps.begin(), bmps.end());
  for (size_t i = 0; i < bmps.size(); i += 4) {
    SCOPED_TRACE(bmps[i].string());
    ExpectSameAsSdl(ReadAll(bmps[i]));
  }
  for (const fs::path& path : tgas) {
    SCOPED_TRACE(path.string());
    ExpectSameAsStb(ReadAll(path));
  }
}

}  // namespace
