// A model as glTF: each node's faces as one mesh (one primitive per texture), made
// once per document, and the node tree placed as often as it is asked for, every
// copy referring to the same meshes. The tree and its steps are the viewer's own
// (RsmPose and Rsm2Pose), so the export stands where the drawing does.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamedata/math/Vec3.h"
#include "tools/export/GltfBuilder.h"

class RsmModel;
class TextureLibrary;

// What a model adds to the document once: its meshes and its keys' accessors.
struct ModelMeshes {
  std::vector<int> meshOfNode;  // -1: no faces
  uint64_t triangles = 0;
  // Shared by every placed copy: per node and property, the sampler's time and value accessors.
  struct Track {
    int times = -1, values = -1;
  };
  std::map<std::pair<size_t, std::string>, Track> tracks;
  double seconds = 0;  // the animation's length; 0 without one
};

ModelMeshes AddModelMeshes(GltfBuilder& builder, TextureLibrary& textures, const RsmModel& model);

// The animation channels that copies of models add, gathered into one glTF animation.
struct AnimationChannels {
  std::vector<tinygltf::AnimationChannel> channels;
  std::vector<tinygltf::AnimationSampler> samplers;
};

// Places one copy of the model's node tree under parent: the world's placement
// (translate, rotate about x, y and z, scale, y negated), then the model's own rules.
// Its animated nodes' channels go into animation. The copy's top node.
int AddModelCopy(GltfBuilder& builder, const RsmModel& model, ModelMeshes& meshes, const std::string& name,
                 Vec3 position, Vec3 rotation, Vec3 scale, AnimationChannels& animation);

// The animation as the document's one glTF animation, named; nothing without channels.
void AddAnimation(GltfBuilder& builder, AnimationChannels& animation, const std::string& name);
