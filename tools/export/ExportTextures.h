// The pictures a file names, decoded as the viewer hands them to GL (the colour key
// as alpha, TGA rows flipped as uploaded), each written once as a glTF texture, and
// the materials the models' faces take, once per texture name.
#pragma once

#include <map>
#include <set>
#include <string>

#include "tools/export/GltfBuilder.h"

class GameFiles;

struct ExportTexture {
  int texture = -1;  // -1 when the file is missing or not a picture we read
  Coverage coverage = Coverage::Opaque;
};

class TextureLibrary {
 public:
  TextureLibrary(GltfBuilder& builder, GameFiles& files, std::string gameFolder);

  // A model texture by its name below data\texture (CP949 bytes as the file gives them).
  const ExportTexture& Texture(const std::string& name);
  // A JPEG below data\texture (the water's pictures); -1 when missing.
  int JpegTexture(const std::string& name);
  // The material of a model's faces with that texture; unlit for shade type 0.
  int ModelMaterial(const std::string& name, bool unlit);
  // Faces of a node without textures.
  int PlainMaterial(bool unlit);

  const std::set<std::string>& Missing() const { return missing; }
  const std::set<std::string>& Found() const { return found; }

 private:
  GltfBuilder& builder;
  GameFiles& files;
  std::string gameFolder;
  std::map<std::string, ExportTexture> textures;
  std::map<std::string, int> jpegs;
  std::map<std::pair<std::string, bool>, int> materials;
  std::map<bool, int> plain;
  std::set<std::string> missing, found;
};

// The material's settings for its coverage: MASK at the viewer's alpha test, BLEND named so.
void SetCoverage(tinygltf::Material& material, Coverage coverage);
// KHR_materials_unlit on the material.
void MakeUnlit(GltfBuilder& builder, tinygltf::Material& material);
