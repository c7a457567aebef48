#include "tools/demo-data/DemoTextures.h"

#include <cstdio>
#include <cstdlib>

#include "gamedata/writers/ImageWriters.h"
#include "tools/demo-data/Pictures.h"

namespace {

constexpr float ShadeFactor[ShadeCount] = {1.0f, 0.84f, 0.66f};

enum class Format { Bmp8, Bmp24 };

std::vector<uint8_t> Encode(const Picture& picture, Format format, float shade) {
  std::vector<uint8_t> rgb = PictureRgb(picture, shade);
  if (format == Format::Bmp24) return MakeBmp24(picture.width, picture.height, rgb);
  std::vector<uint8_t> bytes = MakeBmp8(picture.width, picture.height, rgb);
  if (bytes.empty()) {
    // A picture meant for a palette got too many colours: a mistake in the painting.
    std::fprintf(stderr, "morvic-demo-data: a palettized texture has more than 256 colours\n");
    std::abort();
  }
  return bytes;
}

void AddShaded(std::vector<DemoFile>& files, const char* base, const Picture& picture, Format format) {
  for (int shade = 0; shade < ShadeCount; ++shade)
    files.push_back({ShadedTexture(base, shade), Encode(picture, format, ShadeFactor[shade])});
}

}  // namespace

std::string ShadedTexture(const std::string& base, int shade) {
  return base + "_" + static_cast<char>('a' + shade) + ".bmp";
}

std::vector<DemoFile> MakeDemoTextures() {
  std::vector<DemoFile> files;
  AddShaded(files, GroundTexture::Grass, GrassPicture(), Format::Bmp8);
  AddShaded(files, GroundTexture::Flowers, FlowerPicture(), Format::Bmp24);
  AddShaded(files, GroundTexture::Dirt, DirtPicture(), Format::Bmp24);
  AddShaded(files, GroundTexture::Rock, RockPicture(), Format::Bmp8);
  AddShaded(files, GroundTexture::Cliff, CliffPicture(), Format::Bmp24);
  AddShaded(files, GroundTexture::Sand, SandPicture(), Format::Bmp8);
  AddShaded(files, GroundTexture::Paving, PavingPicture(), Format::Bmp24);
  Picture water = WaterPicture();
  files.push_back({GroundTexture::Water, MakeTga(water.width, water.height, 24, PictureRgb(water))});

  AddShaded(files, ModelTexture::Bark, BarkPicture(), Format::Bmp24);
  AddShaded(files, ModelTexture::Needles, NeedlesPicture(), Format::Bmp8);
  AddShaded(files, ModelTexture::Boulder, BoulderPicture(), Format::Bmp8);
  Picture crown = CrownPicture(false), bush = CrownPicture(true);
  files.push_back({ModelTexture::Crown, MakeBmp24(crown.width, crown.height, PictureRgb(crown))});
  files.push_back({ModelTexture::Bush, MakeBmp24(bush.width, bush.height, PictureRgb(bush))});
  AddShaded(files, ModelTexture::Plaster, PlasterWallPicture(), Format::Bmp24);
  AddShaded(files, ModelTexture::RoofRed, RoofPicture({0.35f, 0.10f, 0.07f}, {0.78f, 0.33f, 0.20f}), Format::Bmp8);
  AddShaded(files, ModelTexture::RoofSlate, RoofPicture({0.16f, 0.19f, 0.26f}, {0.45f, 0.52f, 0.62f}),
            Format::Bmp8);
  AddShaded(files, ModelTexture::Brick, BrickPicture(), Format::Bmp24);
  AddShaded(files, ModelTexture::Whitewash, WhitewashPicture(), Format::Bmp24);
  AddShaded(files, ModelTexture::Planks, PlanksPicture(), Format::Bmp8);
  Picture sail = SailPicture();
  files.push_back({ModelTexture::Sail, MakeBmp24(sail.width, sail.height, PictureRgb(sail))});
  AddShaded(files, ModelTexture::Stone, StoneBlocksPicture(), Format::Bmp24);
  AddShaded(files, ModelTexture::Barrel, BarrelPicture(), Format::Bmp24);
  Picture crystal = CrystalPicture();
  files.push_back({ModelTexture::Crystal, MakeTga(crystal.width, crystal.height, 32, PictureRgba(crystal))});
  return files;
}
