/*
 * Collects a glTF document in memory and writes it as one .glb or as a .gltf with files beside it.
 * Adding a record returns its index, which later records use to refer to it, so a part is added
 * before whatever points at it. Number data passes through AddView into buffer 0; pictures go
 * there too in the binary form, but into the pictures list otherwise. Write finishes the buffer
 * and may remove it, so it must be the last call. The macro has tinygltf's function bodies
 * compiled here, so no other source file may define it.
 */
#define TINYGLTF_IMPLEMENTATION
#include "tools/export/GltfBuilder.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "gamedata/files/SaveFile.h"
#include "gamedata/writers/ImageWriters.h"

namespace {

constexpr int ArrayBuffer = 34962;

}  // namespace

GltfBuilder::GltfBuilder(bool binaryIn) : binary(binaryIn) {
  model.asset.version = "2.0";
  model.asset.generator = "morvic-export";
  model.buffers.emplace_back();
}

// Appends the bytes to buffer 0 and returns the new view's index. After a 10-byte picture two
// zeros are added, so the next view starts at 12; byteLength leaves this padding out. A target of
// 0 is not written, as for pictures and times.
int GltfBuilder::AddView(const void* data, size_t bytes, int target) {
  std::vector<unsigned char>& buffer = model.buffers[0].data;
  // Every view starts on a multiple of 4, as accessors of floats need.
  while (buffer.size() % 4 != 0) buffer.push_back(0);
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = buffer.size();
  view.byteLength = bytes;
  if (target > 0) view.target = target;
  const auto* at = static_cast<const unsigned char*>(data);
  buffer.insert(buffer.end(), at, at + bytes);
  model.bufferViews.push_back(view);
  return int(model.bufferViews.size() - 1);
}

int GltfBuilder::AddVec3(const std::vector<Vec3>& values, bool withBounds, int target) {
  std::vector<float> flat;
  flat.reserve(values.size() * 3);
  for (const Vec3& v : values) flat.insert(flat.end(), {v.x, v.y, v.z});
  tinygltf::Accessor accessor;
  accessor.bufferView = AddView(flat.data(), flat.size() * sizeof(float), target);
  accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
  accessor.count = values.size();
  accessor.type = TINYGLTF_TYPE_VEC3;
  if (withBounds && !values.empty()) {
    accessor.minValues.assign(3, std::numeric_limits<double>::max());
    accessor.maxValues.assign(3, std::numeric_limits<double>::lowest());
    // flat runs x, y, z, x, so i % 3 picks the axis: (1, 2, 3) and (4, 0, 6) give min (1, 0, 3)
    // and max (4, 2, 6). An empty list gets no bounds.
    for (size_t i = 0; i < flat.size(); ++i) {
      accessor.minValues[i % 3] = std::min<double>(accessor.minValues[i % 3], flat[i]);
      accessor.maxValues[i % 3] = std::max<double>(accessor.maxValues[i % 3], flat[i]);
    }
  }
  model.accessors.push_back(accessor);
  return int(model.accessors.size() - 1);
}

int GltfBuilder::AddVec2(const std::vector<std::array<float, 2>>& values, int target) {
  tinygltf::Accessor accessor;
  accessor.bufferView = AddView(values.data(), values.size() * sizeof(values[0]), target);
  accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
  accessor.count = values.size();
  accessor.type = TINYGLTF_TYPE_VEC2;
  model.accessors.push_back(accessor);
  return int(model.accessors.size() - 1);
}

int GltfBuilder::AddVec4(const std::vector<std::array<float, 4>>& values) {
  tinygltf::Accessor accessor;
  accessor.bufferView = AddView(values.data(), values.size() * sizeof(values[0]), 0);
  accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
  accessor.count = values.size();
  accessor.type = TINYGLTF_TYPE_VEC4;
  model.accessors.push_back(accessor);
  return int(model.accessors.size() - 1);
}

int GltfBuilder::AddTimes(const std::vector<float>& seconds) {
  tinygltf::Accessor accessor;
  accessor.bufferView = AddView(seconds.data(), seconds.size() * sizeof(float), 0);
  accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
  accessor.count = seconds.size();
  accessor.type = TINYGLTF_TYPE_SCALAR;
  if (!seconds.empty()) {
    accessor.minValues = {*std::min_element(seconds.begin(), seconds.end())};
    accessor.maxValues = {*std::max_element(seconds.begin(), seconds.end())};
  }
  model.accessors.push_back(accessor);
  return int(model.accessors.size() - 1);
}

// Adds an image and a texture on every call, so writing a picture only once is up to the caller,
// as TextureLibrary does with its caches.
int GltfBuilder::AddPicture(const std::string& name, const std::vector<uint8_t>& rgba, int width, int height,
                            bool repeat) {
  std::vector<uint8_t> png = MakePng(width, height, rgba);
  tinygltf::Image image;
  image.name = name;
  image.mimeType = "image/png";
  if (binary) {
    image.bufferView = AddView(png.data(), png.size(), 0);
  } else {
    // Named by its number: the game's names are not always safe file names.
    image.uri = "#" + std::to_string(pictures.size());
    // Image i and entry i belong together, since each picture of a .gltf is added to both lists
    // here; Write relies on that when it puts in the real file names.
    pictures.emplace_back(image.uri, std::move(png));
  }
  model.images.push_back(image);

  // The samplers are shared: one for repeating pictures, one for clamped ones, each made on first
  // use, with -1 standing for not made.
  int& sampler = repeat ? repeatSampler : clampSampler;
  if (sampler < 0) {
    tinygltf::Sampler s;
    s.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    s.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_NEAREST;
    s.wrapS = s.wrapT = repeat ? TINYGLTF_TEXTURE_WRAP_REPEAT : TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    // Without mip levels the neighbouring tiles of a clamped picture, such as the lightmap atlas,
    // aren't averaged together at a distance.
    if (!repeat) s.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    model.samplers.push_back(s);
    sampler = int(model.samplers.size() - 1);
  }
  tinygltf::Texture texture;
  texture.source = int(model.images.size() - 1);
  texture.sampler = sampler;
  model.textures.push_back(texture);
  return int(model.textures.size() - 1);
}

int GltfBuilder::AddNode(tinygltf::Node node) {
  // A hostile file's numbers may not be numbers: JSON can't hold those.
  for (double& v : node.translation) v = std::isfinite(v) ? v : 0;
  for (double& v : node.scale) v = std::isfinite(v) ? v : 1;
  for (double& v : node.rotation) v = std::isfinite(v) ? v : 0;
  // Four NaNs have become four zeros by now, which is not a valid rotation; w = 1 makes it the
  // identity. An empty rotation, which means glTF's default, is left alone.
  if (node.rotation.size() == 4 && node.rotation[0] == 0 && node.rotation[1] == 0 && node.rotation[2] == 0 &&
      node.rotation[3] == 0)
    node.rotation[3] = 1;
  model.nodes.push_back(std::move(node));
  return int(model.nodes.size() - 1);
}

void GltfBuilder::AddChild(int parent, int child) { model.nodes[size_t(parent)].children.push_back(child); }

int GltfBuilder::AddMaterial(tinygltf::Material material) {
  model.materials.push_back(std::move(material));
  return int(model.materials.size() - 1);
}

void GltfBuilder::UseExtension(const std::string& name) {
  if (std::find(model.extensionsUsed.begin(), model.extensionsUsed.end(), name) == model.extensionsUsed.end())
    model.extensionsUsed.push_back(name);
}

namespace fs = std::filesystem;

bool GltfBuilder::Write(const std::string& path, std::string& reason) {
  // A document without data gets no buffer, as glTF allows none of length 0. Otherwise the end is
  // padded to a multiple of 4, the alignment of a .glb chunk.
  if (model.buffers[0].data.empty()) model.buffers.clear();
  else while (model.buffers[0].data.size() % 4 != 0) model.buffers[0].data.push_back(0);
  std::error_code made;
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), made);
  tinygltf::TinyGLTF writer;
  std::ostringstream stream;
  if (!writer.WriteGltfSceneToStream(&model, stream, !binary, binary)) {
    reason = "the glTF writer failed";
    return false;
  }
  if (binary) return SaveFile(path, stream.str(), reason);

  // A .gltf: the buffer and the pictures as files beside it, named after it.
  const fs::path out(path);
  const std::string stem = out.stem().string();
  const fs::path folder = out.parent_path();
  // Parsed without exceptions: bad JSON comes back as a discarded value.
  nlohmann::json document = nlohmann::json::parse(stream.str(), nullptr, false);
  if (document.is_discarded()) {
    reason = "the glTF writer made no JSON";
    return false;
  }
  // For out.gltf these are out.bin, out_0.png and so on. They are saved before the document, so a
  // failure on the way returns before a .gltf naming them is written.
  if (!model.buffers.empty()) {
    const std::string binName = stem + ".bin";
    const auto& data = model.buffers[0].data;
    if (!SaveFile((folder / binName).string(), std::string(data.begin(), data.end()), reason)) return false;
    document["buffers"][0]["uri"] = binName;
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    const std::string name = stem + "_" + std::to_string(i) + ".png";
    const auto& png = pictures[i].second;
    if (!SaveFile((folder / name).string(), std::string(png.begin(), png.end()), reason)) return false;
    document["images"][i]["uri"] = name;
  }
  return SaveFile(path, document.dump(1) + "\n", reason);
}
