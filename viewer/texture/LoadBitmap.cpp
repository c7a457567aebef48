#include "gamedata/GameFiles.h"
#include "viewer/texture/BitmapImage.h"

std::optional<BitmapImage> LoadBitmapImage(const char* path, TextureBudget* budget, GameFiles* files,
                                           std::string* encryptedIn) {
  if (!path) return std::nullopt;
  FileRead read = files ? files->ReadFile(path) : GameFiles().ReadFile(path);
  if (read.status == FileReadStatus::Encrypted && encryptedIn) *encryptedIn = read.archive;
  if (!read.Readable()) return std::nullopt;
  if (budget && !budget->Take(BitmapPixelCount(read.bytes.data(), read.bytes.size()), path)) return std::nullopt;
  return DecodeBitmapImage(read.bytes.data(), read.bytes.size());
}
