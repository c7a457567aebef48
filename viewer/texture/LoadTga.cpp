#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "gamedata/GameFiles.h"
#include "viewer/texture/BitmapImage.h"
#include "viewer/texture/TextureMessages.h"
#include "viewer/texture/TgaImage.h"

bool DecodeTga(const uint8_t* data, size_t size, TgaImage& image, std::string& refusal) {
  DecodedPicture picture;
  const bool decoded = DecodeTga(data, size, static_cast<TgaHeader&>(image), picture, refusal);
  image.bytesPerPixel = image.pixelDepth / 8;
  const int64_t imageSize = int64_t{image.width} * image.height * image.bytesPerPixel;
  image.imageSize = imageSize <= INT32_MAX ? static_cast<int32_t>(imageSize) : 0;
  image.pixels = std::move(picture.pixels);
  if (!decoded) return false;
  image.format = image.bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
  return true;
}

std::vector<uint8_t> TgaCheckerboard() {
  std::vector<uint8_t> pixels(TgaFallbackSize * TgaFallbackSize);
  for (int i = 0; i < TgaFallbackSize; ++i)
    for (int j = 0; j < TgaFallbackSize; ++j) pixels[i * TgaFallbackSize + j] = ((i ^ j) & 16) == 0 ? 255 : 0;
  return pixels;
}

namespace {

// The checkerboard into the bound texture, described in image; false.
bool StoreCheckerboard(TgaImage& image) {
  std::vector<uint8_t> checkerboard = TgaCheckerboard();
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE8, TgaFallbackSize, TgaFallbackSize, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
               checkerboard.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

  // The record now describes the checkerboard; it carries no pixels.
  image = TgaImage();
  image.imageType = 3;
  image.width = TgaFallbackSize;
  image.height = TgaFallbackSize;
  image.pixelDepth = 8;
  image.bytesPerPixel = 1;
  image.imageSize = TgaFallbackSize * TgaFallbackSize;
  image.format = GL_LUMINANCE;
  return false;
}

}  // namespace

bool FailTga(const char* message, const char* path, TgaImage& image) {
  // The path's names as text: the texture's own comes from a game file, in CP949.
  NameConverters converters;
  std::printf("%s - %s\n", message, path ? DisplayPath(converters, path).c_str() : "");
  std::fflush(stdout);
  return StoreCheckerboard(image);
}

bool LoadTga(const char* path, TgaImage& image, TextureBudget* budget, GameFiles* files, std::string* encryptedIn,
             std::string* failure) {
  image.pixels.clear();
  FileRead read;
  if (path) read = files ? files->ReadFile(path) : GameFiles().ReadFile(path);
  if (read.status == FileReadStatus::Encrypted) {
    if (encryptedIn) *encryptedIn = read.archive;
    return FailTga(EncryptedHeading, path, image);
  }
  if (!read.Readable()) {
    const std::string why = TextureFailure(read);
    if (failure) *failure = why;
    // The loader's own words, and the system's reason after them where it gave one.
    const std::string message = why == NotFoundReason ? std::string("File not found") : "File not found: " + why;
    return FailTga(message.c_str(), path, image);
  }
  std::optional<std::vector<uint8_t>> bytes = read.TakeBytes();
  // Without room a picture shows as a missing one, without a line of its own. Its
  // pixels, then their flipped copy, at up to four bytes each.
  if (budget && !budget->Room(TextureMakingBytes(TgaPixelCount(bytes->data(), bytes->size()), 2 * 4), path))
    return StoreCheckerboard(image);
  std::string refusal;
  if (!DecodeTga(bytes->data(), bytes->size(), image, refusal)) {
    if (failure) *failure = bytes->empty() ? "the file is empty" : "not a TGA picture Morvic decodes (" + refusal + ")";
    return FailTga(refusal.c_str(), path, image);
  }
  if (budget) budget->Charge(TextureKeptBytes(image.width, image.height));
  return true;
}
