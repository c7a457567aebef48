#include "gamedata/GameFiles.h"
#include "viewer/texture/BitmapImage.h"
#include "viewer/texture/TextureMessages.h"

std::string TextureFailure(const FileRead& read) {
  switch (read.status) {
    case FileReadStatus::Missing:
      return NotFoundReason;
    case FileReadStatus::Read:
    case FileReadStatus::Encrypted:
      return std::string();
    case FileReadStatus::Unreadable:
    case FileReadStatus::Damaged:
      break;
  }
  return UnreadReason(read);
}

std::optional<DecodedPicture> LoadBitmapImage(const char* path, TextureBudget* budget, GameFiles* files,
                                           std::string* encryptedIn, std::string* failure) {
  if (!path) return std::nullopt;
  FileRead read = files ? files->ReadFile(path) : GameFiles().ReadFile(path);
  if (read.status == FileReadStatus::Encrypted && encryptedIn) *encryptedIn = read.archive;
  if (!read.Readable()) {
    if (failure) *failure = TextureFailure(read);
    return std::nullopt;
  }
  if (read.bytes.empty()) {
    if (failure) *failure = "the file is empty";
    return std::nullopt;
  }
  // The decoder's pixels and our bottom-up copy at three bytes each, then the keyed copy at four.
  if (budget &&
      !budget->Room(TextureMakingBytes(BitmapPixelCount(read.bytes.data(), read.bytes.size()), 3 + 3 + 4), path))
    return std::nullopt;
  std::optional<DecodedPicture> image = DecodeBitmapImage(read.bytes.data(), read.bytes.size());
  if (!image && failure) *failure = "not a BMP picture Morvic decodes";
  if (image && budget) budget->Charge(TextureKeptBytes(image->width, image->height));
  return image;
}
