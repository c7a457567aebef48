#include "viewer/texture/JpegTexture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <optional>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/JpegDecode.h"

bool CreateJpegTexture(const std::string& gameFolder, const std::string& fileName, uint32_t texture,
                       TextureBudget* budget, GameFiles* files, TextureMessages* messages) {
  // Too long for the game's buffers, or a name that would leave the game folder: never opened.
  std::string path = ComposeGamePath(gameFolder, "data\\texture", fileName);
  if (path.empty()) return false;
  FileRead read = files ? files->ReadFile(path) : GameFiles().ReadFile(path);
  if (read.status == FileReadStatus::Encrypted && messages) messages->NoteEncrypted("texture", fileName, read.archive);
  std::optional<std::vector<uint8_t>> bytes = read.TakeBytes();
  if (!bytes) return false;
  // The decoder's planes and its pixels, then our copy, at three bytes each.
  if (budget && !budget->Room(TextureMakingBytes(JpegPixelCount(bytes->data(), bytes->size()), 3 * 3), path))
    return false;
  // A header that claims a picture the file does not hold costs nothing.
  std::optional<DecodedPicture> image = DecodeJpegImage(bytes->data(), bytes->size());
  if (!image) return false;
  if (budget) budget->Charge(TextureKeptBytes(image->width, image->height));

  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  // Rows of 3-byte pixels need not be a multiple of 4 bytes long.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE,
                    image->pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return true;
}
