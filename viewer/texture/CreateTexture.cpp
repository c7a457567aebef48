#include "viewer/texture/CreateTexture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/TexturePixels.h"
#include "viewer/gl/FaceState.h"
#include "viewer/platform/Platform.h"
#include "viewer/texture/BitmapImage.h"
#include "viewer/texture/TgaImage.h"

namespace {

enum class TextureType { Unknown, Bmp, Tga };

// Decided by the name's last three characters, case and all.
TextureType TypeOf(const char* fileName) {
  size_t length = std::strlen(fileName);
  if (length < 3) return TextureType::Unknown;
  const char* ending = fileName + length - 3;
  if (std::strcmp(ending, "bmp") == 0 || std::strcmp(ending, "BMP") == 0) return TextureType::Bmp;
  if (std::strcmp(ending, "tga") == 0 || std::strcmp(ending, "TGA") == 0) return TextureType::Tga;
  return TextureType::Unknown;
}

void SetWrapAndFilters(GLint minFilter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}

// Rows of 24-bit pictures need not be a multiple of 4 bytes long.
void BuildMipmaps(GLenum format, int width, int height, const std::vector<uint8_t>& pixels) {
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(format), width, height, format, GL_UNSIGNED_BYTE,
                    pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

// Whether pixels of bytesPerPixel bytes (the last the alpha one) hold a texel the alpha test drops.
// GLU's mipmap builder keeps a picture whose sides are powers of two as it is and
// scales any other into one, whose texels are blends of these: a picture with none
// gives none. One with some counts as having some either way, which at worst keeps
// the test where it would drop nothing.
bool HasDroppedTexels(const std::vector<uint8_t>& pixels, size_t bytesPerPixel) {
  if (pixels.empty()) return true;
  for (size_t at = bytesPerPixel - 1; at < pixels.size(); at += bytesPerPixel)
    if (!AlphaTestKeeps(pixels[at])) return true;
  return false;
}

// Makes the texture from the BMP file (or the fallback): whether what GL was handed
// has a texel the alpha test drops.
bool CreateBmpTexture(const std::string& path, bool openable, uint32_t texture, TextureBudget* budget,
                      GameFiles* files, std::string& encryptedIn, std::string& failure) {
  std::optional<DecodedPicture> image =
      openable ? LoadBitmapImage(path.c_str(), budget, files, &encryptedIn, &failure) : std::nullopt;
  // The fallback lies in the viewer's own folder, the current directory.
  if (!image) image = LoadBitmapImage("blank.bmp", nullptr, files);
  std::vector<uint8_t> rgba = image ? KeyedRgbaTopRowFirst(*image) : std::vector<uint8_t>();

  glBindTexture(GL_TEXTURE_2D, texture);
  SetWrapAndFilters(GL_LINEAR_MIPMAP_NEAREST);
  // Without even "blank.bmp" the texture stays without an image.
  if (!rgba.empty()) BuildMipmaps(GL_RGBA, image->width, image->height, rgba);
  return HasDroppedTexels(rgba, 4);
}

// The same for a TGA file (or its checkerboard).
bool CreateTgaTexture(const std::string& path, bool openable, uint32_t texture, TextureBudget* budget,
                      GameFiles* files, std::string& encryptedIn, std::string& failure) {
  // Bound first: on failure the loader stores its checkerboard in it.
  glBindTexture(GL_TEXTURE_2D, texture);
  TgaImage image;
  bool loaded = openable ? LoadTga(path.c_str(), image, budget, files, &encryptedIn, &failure)
                         : FailTga("File not found", path.c_str(), image);
  std::vector<uint8_t> flipped;
  if (loaded) flipped = FlipRows(image.pixels, image.width, image.height, image.bytesPerPixel);

  // Global state, never set back: from here on every texture replaces the colour.
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // A plain filter: the checkerboard has a single level.
  SetWrapAndFilters(GL_LINEAR);
  if (loaded && !flipped.empty()) BuildMipmaps(image.format, image.width, image.height, flipped);
  // The checkerboard and 24-bit pictures are opaque.
  if (!loaded || image.bytesPerPixel != 4) return false;
  return HasDroppedTexels(flipped, 4);
}

}  // namespace

bool CreateTexture(const char* gameFolder, const char* fileName, uint32_t texture, bool* alphaBlend,
                   TextureBudget* budget, TextureMessages* messages, GameFiles* files, bool* dropsTexels) {
  if (!fileName) fileName = "";
  TextureType type = TypeOf(fileName);
  if (type == TextureType::Unknown) {
    // Within a scene's load the box waits for its end, and comes once per name.
    if (messages) messages->NoteAsked("texture", fileName);
    if (messages) messages->Note(fileName, "Unknown texture type");
    else ShowMessageBox("Unknown texture type", "Error", MessageBoxButtons::Ok, MessageBoxIcon::None);
    if (dropsTexels) *dropsTexels = true;
    return false;
  }
  std::string path = std::string(gameFolder ? gameFolder : "") + "\\data\\texture\\" + fileName;
  // Too long for the game's buffers, or a name that would leave the game folder: never opened.
  bool openable = !ComposeGamePath(gameFolder ? gameFolder : "", "data\\texture", fileName).empty();
  // A file an archive holds in an encryption we can't read is made as a missing
  // one, and the user is told why.
  std::string encryptedIn, failure;
  if (!openable) failure = "its name leads out of the game folder or is too long";
  bool dropped = true;
  if (type == TextureType::Bmp) {
    dropped = CreateBmpTexture(path, openable, texture, budget, files, encryptedIn, failure);
    if (alphaBlend) *alphaBlend = false;
  } else {
    dropped = CreateTgaTexture(path, openable, texture, budget, files, encryptedIn, failure);
    if (alphaBlend) *alphaBlend = true;
  }
  if (dropsTexels) *dropsTexels = dropped;
  if (!encryptedIn.empty()) NoteEncrypted(messages, "texture", fileName, encryptedIn);
  // Shown as the fallback picture: the scene's notice counts it and its list names it.
  if (messages) {
    messages->NoteAsked("texture", fileName);
    if (!failure.empty()) messages->NoteMissing("texture", fileName, failure);
  }
  return true;
}
