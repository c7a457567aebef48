#include "gamedata/GameFiles.h"
#include "viewer/texture/BitmapImage.h"

std::optional<BitmapImage> LoadBitmapImage(const char* path, TextureBudget* budget, GameFiles* files) {
  if (!path) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = files ? files->Read(path) : ReadGameFile(path);
  if (!bytes) return std::nullopt;
  // The decoder's pixels and our bottom-up copy at three bytes each, then the keyed copy at four.
  if (budget && !budget->Room(TextureMakingBytes(BitmapPixelCount(bytes->data(), bytes->size()), 3 + 3 + 4), path))
    return std::nullopt;
  std::optional<BitmapImage> image = DecodeBitmapImage(bytes->data(), bytes->size());
  if (image && budget) budget->Charge(TextureKeptBytes(image->width, image->height));
  return image;
}
