/*
 * Finds the textures that game files name, decodes them to RGBA and turns them into glTF textures
 * and materials. Texture serves models and the ground, JpegTexture the water; both look in their
 * cache first, then read, decode and hand the rows to GltfBuilder::AddPicture. ModelMaterial
 * builds on Texture and caches by name and shading. A failure is cached like a success: the name
 * goes into the missing set and the index stays -1, so callers must test the index before using
 * it.
 */
#include "tools/export/ExportTextures.h"

#include <utility>

#include "gamedata/GameFiles.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/formats/BitmapDecode.h"
#include "gamedata/formats/JpegDecode.h"
#include "gamedata/formats/TexturePixels.h"
#include "gamedata/formats/TgaDecode.h"
#include "gamedata/files/NameForms.h"
#include "viewer/gl/FaceState.h"

namespace {

enum class PictureType { Unknown, Bmp, Tga };

// As the viewer decides: by the name's last three characters, lower or upper case.
PictureType TypeOf(const std::string& name) {
  if (name.size() < 3) return PictureType::Unknown;
  // Mixed case such as Bmp matches neither form and ends as Unknown.
  const std::string ending = name.substr(name.size() - 3);
  if (ending == "bmp" || ending == "BMP") return PictureType::Bmp;
  if (ending == "tga" || ending == "TGA") return PictureType::Tga;
  return PictureType::Unknown;
}

// Anything but 4 bytes a pixel is taken as 3, with 255 added as alpha. A tail short of a whole
// pixel is dropped: 7 bytes in are 2 pixels, 8 bytes out.
std::vector<uint8_t> ToRgba(const std::vector<uint8_t>& pixels, int bytesPerPixel) {
  if (bytesPerPixel == 4) return pixels;
  std::vector<uint8_t> rgba;
  rgba.reserve(pixels.size() / 3 * 4);
  for (size_t at = 0; at + 3 <= pixels.size(); at += 3) rgba.insert(rgba.end(), {pixels[at], pixels[at + 1], pixels[at + 2], 255});
  return rgba;
}

// Alpha is every fourth byte, from index 3. One texel that fails the test is enough to make the
// whole picture Masked.
bool AnyDropped(const std::vector<uint8_t>& rgba) {
  for (size_t at = 3; at < rgba.size(); at += 4)
    if (!AlphaTestKeeps(rgba[at])) return true;
  return false;
}

}  // namespace

TextureLibrary::TextureLibrary(GltfBuilder& builderIn, GameFiles& filesIn, std::string gameFolderIn)
    : builder(builderIn), files(filesIn), gameFolder(std::move(gameFolderIn)) {}

const ExportTexture& TextureLibrary::Texture(const std::string& name) {
  auto known = textures.find(name);
  if (known != textures.end()) return known->second;
  // The entry is made before reading, so a failed name is not read again. The reference stays good
  // while others are added, because std::map doesn't move its elements.
  ExportTexture& made = textures[name];
  const std::string path = ComposeGamePath(gameFolder, "data\\texture", name);
  const PictureType type = TypeOf(name);
  FileRead read;
  if (!path.empty() && type != PictureType::Unknown) read = files.ReadFile(path);
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (read.Readable() && type == PictureType::Bmp) {
    std::optional<DecodedPicture> picture = DecodeBitmapImage(read.bytes.data(), read.bytes.size());
    if (picture) {
      rgba = KeyedRgbaTopRowFirst(*picture);
      width = picture->width, height = picture->height;
      made.coverage = AnyDropped(rgba) ? Coverage::Masked : Coverage::Opaque;
    }
  } else if (read.Readable() && type == PictureType::Tga) {
    TgaHeader header;
    DecodedPicture picture;
    std::string refusal;
    if (DecodeTga(read.bytes.data(), read.bytes.size(), header, picture, refusal) && !picture.pixels.empty()) {
      // The viewer uploads the stored rows in reverse and blends every TGA face.
      rgba = ToRgba(FlipRows(picture.pixels, picture.width, picture.height, picture.bytesPerPixel),
                    picture.bytesPerPixel);
      width = picture.width, height = picture.height;
      made.coverage = Coverage::Translucent;
    }
  }
  // Unknown endings, unreadable files and refused decodes all end here, since rgba is still empty.
  if (rgba.empty() || width <= 0 || height <= 0) {
    missing.insert(name);
    return made;
  }
  found.insert(name);
  made.texture = builder.AddPicture(ReadableName(files.Converters(), name), rgba, width, height, true);
  return made;
}

int TextureLibrary::JpegTexture(const std::string& name) {
  auto known = jpegs.find(name);
  if (known != jpegs.end()) return known->second;
  int& made = jpegs[name];
  // operator[] has just made this 0, which is a valid texture index, so it must be set before the
  // first early return.
  made = -1;
  const std::string path = ComposeGamePath(gameFolder, "data\\texture", name);
  FileRead read;
  if (!path.empty()) read = files.ReadFile(path);
  std::optional<DecodedPicture> picture;
  if (read.Readable()) picture = DecodeJpegImage(read.bytes.data(), read.bytes.size());
  if (!picture || picture->pixels.empty()) {
    missing.insert(name);
    return made;
  }
  found.insert(name);
  // AddPicture wants the top row first, so a picture stored the other way is turned over.
  std::vector<uint8_t> rows = picture->topRowFirst
                                  ? picture->pixels
                                  : FlipRows(picture->pixels, picture->width, picture->height, picture->bytesPerPixel);
  made = builder.AddPicture(ReadableName(files.Converters(), name), ToRgba(rows, picture->bytesPerPixel),
                            picture->width, picture->height, true);
  return made;
}

// Opaque leaves glTF's default mode as it is. The suffix is appended, so the material must have
// its name before this call.
void SetCoverage(tinygltf::Material& material, Coverage coverage) {
  if (coverage == Coverage::Masked) {
    material.alphaMode = "MASK";
    material.alphaCutoff = AlphaTestReference;
  } else if (coverage == Coverage::Translucent) {
    material.alphaMode = "BLEND";
    material.name += " (translucent)";
  }
}

void MakeUnlit(GltfBuilder& builder, tinygltf::Material& material) {
  builder.UseExtension("KHR_materials_unlit");
  material.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
}

// One texture used both lit and unlit gives two materials that share one picture. With a missing
// texture the material is still made, without a base colour picture.
int TextureLibrary::ModelMaterial(const std::string& name, bool unlit) {
  auto known = materials.find({name, unlit});
  if (known != materials.end()) return known->second;
  const ExportTexture& texture = Texture(name);
  tinygltf::Material material;
  material.name = ReadableName(files.Converters(), name);
  // The viewer draws every face of a model from both sides.
  material.doubleSided = true;
  // glTF's default metallic factor is 1, which would shade the faces as metal.
  material.pbrMetallicRoughness.metallicFactor = 0;
  material.pbrMetallicRoughness.roughnessFactor = 1;
  if (texture.texture >= 0) material.pbrMetallicRoughness.baseColorTexture.index = texture.texture;
  SetCoverage(material, texture.coverage);
  if (unlit) MakeUnlit(builder, material);
  int index = builder.AddMaterial(std::move(material));
  materials[{name, unlit}] = index;
  return index;
}

int TextureLibrary::PlainMaterial(bool unlit) {
  auto known = plain.find(unlit);
  if (known != plain.end()) return known->second;
  tinygltf::Material material;
  material.name = "untextured";
  material.doubleSided = true;
  material.pbrMetallicRoughness.metallicFactor = 0;
  if (unlit) MakeUnlit(builder, material);
  int index = builder.AddMaterial(std::move(material));
  plain[unlit] = index;
  return index;
}
