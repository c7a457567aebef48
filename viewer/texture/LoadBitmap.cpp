#include "gamedata/GameFiles.h"
#include "viewer/texture/BitmapImage.h"

std::optional<BitmapImage> LoadBitmapImage(const char* path, TextureBudget* budget, GameFiles* files) {
  if (!path) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = files ? files->Read(path) : ReadGameFile(path);
  if (!bytes) return std::nullopt;
  if (budget && !budget->Take(BitmapPixelCount(bytes->data(), bytes->size()), path)) return std::nullopt;
  return DecodeBitmapImage(bytes->data(), bytes->size());
}
