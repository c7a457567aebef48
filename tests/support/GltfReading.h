// The tests' own reading of a written glTF document (through tinygltf's loader, which
// morvic_export compiles): every triangle corner where the node tree puts it, at a
// moment of its animation, for comparing an export with the viewer's drawing.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/math/Affine.h"
#include "gamedata/math/Vec3.h"
#include "tools/export/TinyGltf.h"

inline bool LoadGltf(const std::string& path, tinygltf::Model& model, std::string& problem) {
  tinygltf::TinyGLTF loader;
  // The pictures are not looked at: their bytes are left as they are.
  loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
                           int, void*) { return true; },
                        nullptr);
  std::string warning;
  const bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
  return binary ? loader.LoadBinaryFromFile(&model, &problem, &warning, path)
                : loader.LoadASCIIFromFile(&model, &problem, &warning, path);
}

// An accessor's floats, components one after another.
inline std::vector<float> AccessorFloats(const tinygltf::Model& model, int index) {
  const tinygltf::Accessor& accessor = model.accessors[size_t(index)];
  const tinygltf::BufferView& view = model.bufferViews[size_t(accessor.bufferView)];
  const std::vector<unsigned char>& data = model.buffers[size_t(view.buffer)].data;
  const size_t components = size_t(tinygltf::GetNumComponentsInType(uint32_t(accessor.type)));
  std::vector<float> values(accessor.count * components);
  std::memcpy(values.data(), data.data() + view.byteOffset + accessor.byteOffset, values.size() * sizeof(float));
  return values;
}

// The node's translation, rotation and scale at seconds, its channels sampled linearly
// (rotations by slerp, the shorter way).
inline Affine NodeTransformAt(const tinygltf::Model& model, int n, double seconds) {
  const tinygltf::Node& node = model.nodes[size_t(n)];
  std::vector<double> t = node.translation.empty() ? std::vector<double>{0, 0, 0} : node.translation;
  std::vector<double> r = node.rotation.empty() ? std::vector<double>{0, 0, 0, 1} : node.rotation;
  std::vector<double> s = node.scale.empty() ? std::vector<double>{1, 1, 1} : node.scale;
  for (const tinygltf::Animation& animation : model.animations)
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
      if (channel.target_node != n) continue;
      const tinygltf::AnimationSampler& sampler = animation.samplers[size_t(channel.sampler)];
      const std::vector<float> times = AccessorFloats(model, sampler.input);
      const std::vector<float> values = AccessorFloats(model, sampler.output);
      const size_t width = channel.target_path == "rotation" ? 4 : 3;
      size_t b = 0;
      while (b < times.size() && times[b] < seconds) ++b;
      size_t a = b == 0 ? 0 : b - 1;
      if (b == times.size()) a = b = times.size() - 1;
      const double span = double(times[b]) - times[a];
      const double w = span > 0 ? (seconds - times[a]) / span : 0;
      std::vector<double> p(values.begin() + std::ptrdiff_t(a * width), values.begin() + std::ptrdiff_t(a * width + width));
      std::vector<double> q(values.begin() + std::ptrdiff_t(b * width), values.begin() + std::ptrdiff_t(b * width + width));
      std::vector<double> out(width);
      if (width == 4) {
        double dot = 0;
        for (size_t i = 0; i < 4; ++i) dot += p[i] * q[i];
        if (dot < 0) {
          for (double& c : q) c = -c;
          dot = -dot;
        }
        double wa = 1 - w, wb = w;
        if (dot < 0.9995) {
          const double angle = std::acos(std::min(dot, 1.0)), sine = std::sin(angle);
          wa = std::sin((1 - w) * angle) / sine;
          wb = std::sin(w * angle) / sine;
        }
        for (size_t i = 0; i < 4; ++i) out[i] = wa * p[i] + wb * q[i];
      } else {
        for (size_t i = 0; i < width; ++i) out[i] = p[i] + (q[i] - p[i]) * w;
      }
      (channel.target_path == "rotation" ? r : channel.target_path == "translation" ? t : s) = out;
    }
  const double length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3]);
  const double x = r[0] / length, y = r[1] / length, z = r[2] / length, w = r[3] / length;
  Affine rotation;
  const double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                          {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                          {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
  std::memcpy(rotation.m, m, sizeof m);
  return Translate(t[0], t[1], t[2]) * rotation * Scale(Vec3{float(s[0]), float(s[1]), float(s[2])});
}

struct GltfCorners {
  std::vector<Vec3> points;  // every triangle's corners, in the scene's frame
  size_t nodes = 0, primitives = 0, triangles = 0;
};

inline void AddNodeCorners(const tinygltf::Model& model, int n, const Affine& parent, double seconds, GltfCorners& out) {
  const Affine frame = parent * NodeTransformAt(model, n, seconds);
  ++out.nodes;
  const tinygltf::Node& node = model.nodes[size_t(n)];
  if (node.mesh >= 0)
    for (const tinygltf::Primitive& primitive : model.meshes[size_t(node.mesh)].primitives) {
      ++out.primitives;
      const std::vector<float> points = AccessorFloats(model, primitive.attributes.at("POSITION"));
      out.triangles += points.size() / 9;
      for (size_t at = 0; at + 3 <= points.size(); at += 3) {
        const double in[3] = {points[at], points[at + 1], points[at + 2]};
        double p[3];
        frame.Apply(in, p);
        out.points.push_back(Vec3{float(p[0]), float(p[1]), float(p[2])});
      }
    }
  for (int child : node.children) AddNodeCorners(model, child, frame, seconds, out);
}

inline GltfCorners SceneCorners(const tinygltf::Model& model, double seconds) {
  GltfCorners out;
  const tinygltf::Scene& scene = model.scenes[size_t(std::max(0, model.defaultScene))];
  for (int n : scene.nodes) AddNodeCorners(model, n, Affine(), seconds, out);
  return out;
}
