// A glTF document under construction (tinygltf's records): one binary buffer that
// every accessor and embedded picture is laid into, materials made once per texture
// name, and the writing as .glb (everything in one file) or .gltf (the buffer and the
// pictures beside it).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/export/TinyGltf.h"

#include "gamedata/math/Vec3.h"

// How a material's texels are drawn, as the viewer draws them.
enum class Coverage { Opaque, Masked, Translucent };

class GltfBuilder {
 public:
  explicit GltfBuilder(bool binary);

  tinygltf::Model& Model() { return model; }

  // Accessors of tightly packed floats; positions get the min and max glTF asks for.
  int AddVec3(const std::vector<Vec3>& values, bool withBounds, int target = 34962);
  int AddVec2(const std::vector<std::array<float, 2>>& values, int target = 34962);
  int AddVec4(const std::vector<std::array<float, 4>>& values);
  // Animation times: with their min and max, as the inputs of a sampler must have.
  int AddTimes(const std::vector<float>& seconds);

  // A picture as PNG (red, green, blue, alpha, top row first); the texture's index.
  int AddPicture(const std::string& name, const std::vector<uint8_t>& rgba, int width, int height, bool repeat);

  int AddNode(tinygltf::Node node);
  void AddChild(int parent, int child);
  int AddMaterial(tinygltf::Material material);

  void UseExtension(const std::string& name);

  // Writes the document; false with reason on failure (nothing is left half written).
  bool Write(const std::string& path, std::string& reason);

  size_t PictureCount() const { return pictures.size(); }

 private:
  int AddView(const void* data, size_t bytes, int target);

  bool binary;
  tinygltf::Model model;
  // The pictures of a .gltf, written beside it: their file names and bytes.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures;
  int repeatSampler = -1, clampSampler = -1;
};
