#include <GL/gl.h>

#include <cstdio>
#include <optional>

#include "gamedata/GameFiles.h"
#include "viewer/texture/TgaImage.h"

std::vector<uint8_t> TgaCheckerboard() {
  std::vector<uint8_t> pixels(TgaFallbackSize * TgaFallbackSize);
  for (int i = 0; i < TgaFallbackSize; ++i)
    for (int j = 0; j < TgaFallbackSize; ++j) pixels[i * TgaFallbackSize + j] = ((i ^ j) & 16) == 0 ? 255 : 0;
  return pixels;
}

bool FailTga(const char* message, const char* path, TgaImage& image) {
  std::printf("%s - %s\n", message, path ? path : "");
  std::fflush(stdout);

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

bool LoadTga(const char* path, TgaImage& image, GameFiles* files) {
  image.pixels.clear();
  std::optional<std::vector<uint8_t>> bytes;
  if (path) bytes = files ? files->Read(path) : ReadGameFile(path);
  if (!bytes) return FailTga("File not found", path, image);
  std::string refusal;
  if (!DecodeTga(bytes->data(), bytes->size(), image, refusal)) return FailTga(refusal.c_str(), path, image);
  return true;
}
