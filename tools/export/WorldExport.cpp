/*
 * Writes a loaded world into a glTF document under one parent node, and records in ExportFacts
 * what was written and what could not be. AddWorld first decides whether there is anything to draw
 * and returns before touching the builder if not. It then adds the ground, the placed models,
 * their common animation, the lights, and the sounds and effects. Model meshes are kept per model
 * index for the whole loop over the instances, so that later copies can refer to what the first
 * one made.
 */
#include "tools/export/WorldExport.h"

#include <algorithm>
#include <cmath>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/FileFormat.h"
#include "tools/export/ExportAxes.h"
#include "tools/export/ExportFile.h"
#include "tools/export/GroundExport.h"
#include "tools/export/ModelExport.h"
#include "viewer/map/Water.h"
#include "viewer/map/World.h"
#include "viewer/shell/SceneNotice.h"

namespace {

// JSON has no NaN or infinity, so such values are written as 0.
tinygltf::Value Number(double v) { return tinygltf::Value(std::isfinite(v) ? v : 0.0); }

tinygltf::Value Vector(Vec3 v) {
  return tinygltf::Value(tinygltf::Value::Array{Number(v.x), Number(v.y), Number(v.z)});
}

// Objects stand where models do: x, the height negated, z.
std::vector<double> PlaceOf(Vec3 position) { return {position.x, -double(position.y), position.z}; }

int Group(GltfBuilder& builder, int parent, const std::string& name) {
  tinygltf::Node node;
  node.name = name;
  const int index = builder.AddNode(node);
  builder.AddChild(parent, index);
  return index;
}

void AddLights(GltfBuilder& builder, const World& world, int parent, ExportFacts& facts) {
  if (world.lights.empty()) return;
  builder.UseExtension("KHR_lights_punctual");
  const int group = Group(builder, parent, "lights");
  for (const RswLight& light : world.lights) {
    // glTF's colours end at 1: a brighter light keeps its hue and gains intensity.
    double r = std::isfinite(light.colour.x) ? std::max(0.0f, light.colour.x) : 0;
    double g = std::isfinite(light.colour.y) ? std::max(0.0f, light.colour.y) : 0;
    double b = std::isfinite(light.colour.z) ? std::max(0.0f, light.colour.z) : 0;
    // The floor of 1 leaves dim lights as they are and keeps a black one from dividing by zero.
    // Colour (2, 1, 0.5) becomes (1, 0.5, 0.25) with intensity 2, while (0.5, 0.2, 0) keeps its
    // values with intensity 1.
    const double brightest = std::max({r, g, b, 1.0});
    tinygltf::Light out;
    out.name = ReadableName(light.name);
    out.type = "point";
    out.color = {r / brightest, g / brightest, b / brightest};
    out.intensity = brightest;
    // A light's range is in metres whatever its node's scale.
    if (std::isfinite(light.range) && light.range > 0) out.range = light.range * MetresPerUnit;
    builder.Model().lights.push_back(out);
    tinygltf::Node node;
    node.name = out.name;
    node.translation = PlaceOf(light.position);
    tinygltf::Value::Object use;
    // The node refers to its light by position in the document's list, so the light has to be
    // pushed before this index is taken.
    use["light"] = tinygltf::Value(int(builder.Model().lights.size() - 1));
    node.extensions["KHR_lights_punctual"] = tinygltf::Value(use);
    // The extras keep the colour before clamping and the range in the world's own units, neither
    // of which can be read back from the light itself.
    tinygltf::Value::Object extras;
    extras["colour"] = Vector(light.colour);
    extras["range"] = Number(light.range);
    node.extras = tinygltf::Value(extras);
    builder.AddChild(group, builder.AddNode(node));
    ++facts.lights;
  }
}

// Sounds and effects become nodes without a mesh, told apart by "kind" in their extras. A list
// that is empty gets no group node.
void AddSoundsAndEffects(GltfBuilder& builder, const World& world, int parent) {
  if (!world.sounds.empty()) {
    const int group = Group(builder, parent, "sounds");
    for (const RswSound& sound : world.sounds) {
      tinygltf::Node node;
      node.name = ReadableName(sound.name);
      node.translation = PlaceOf(sound.position);
      tinygltf::Value::Object extras;
      extras["kind"] = tinygltf::Value(std::string("sound"));
      extras["file"] = tinygltf::Value(ReadableName(sound.waveName));
      extras["volume"] = Number(sound.volume);
      extras["width"] = tinygltf::Value(sound.width);
      extras["height"] = tinygltf::Value(sound.height);
      extras["range"] = Number(sound.range);
      extras["cycle"] = Number(sound.cycle);
      node.extras = tinygltf::Value(extras);
      builder.AddChild(group, builder.AddNode(node));
    }
  }
  if (!world.effects.empty()) {
    const int group = Group(builder, parent, "effects");
    for (const RswEffect& effect : world.effects) {
      tinygltf::Node node;
      node.name = ReadableName(effect.name);
      node.translation = PlaceOf(effect.position);
      tinygltf::Value::Object extras;
      extras["kind"] = tinygltf::Value(std::string("effect"));
      extras["effectId"] = tinygltf::Value(effect.effectId);
      extras["emitSpeed"] = Number(effect.emitSpeed);
      extras["parameters"] = tinygltf::Value(tinygltf::Value::Array{Number(effect.parameters[0]), Number(effect.parameters[1]),
                                                                    Number(effect.parameters[2]), Number(effect.parameters[3])});
      node.extras = tinygltf::Value(extras);
      builder.AddChild(group, builder.AddNode(node));
    }
  }
}

}  // namespace

bool AddWorld(GltfBuilder& builder, TextureLibrary& textures, GameFiles& files, const World& world,
              const std::string& name, int parent, ExportFacts& facts) {
  const Ground& ground = world.ground;
  bool drawable = GroundHasCells(ground);
  for (size_t k = 0; k < world.models.size() && k < world.loadedFlags.size(); ++k)
    drawable = drawable || (world.loadedFlags[k] && ModelHasFaces(world.models[k]));
  // The ground's problem is recorded even when the export goes on with models alone. The checks
  // run from the earliest cause to the latest, so only the first that applies is reported.
  const std::string groundName = ReadableName(world.groundName);
  if (world.groundName.empty()) facts.groundProblem = name + " names no ground";
  else if (!ground.readResult.Readable())
    facts.groundProblem = ReadProblemText(groundName, FileKind::Ground, ground.readResult);
  else if (!GroundHasCells(ground)) facts.groundProblem = NoCellsText(groundName, ground);
  if (!drawable) {
    facts.problem = name + ": the ground is not shown. " + facts.groundProblem + ". Nothing else of the world can be drawn.";
    return false;
  }
  for (size_t k = 0; k < world.models.size() && k < world.modelNames.size() && k < world.loadedFlags.size(); ++k) {
    if (world.loadedFlags[k]) continue;
    const std::string model = ReadableName(files.Converters(), world.modelNames[k]);
    facts.modelsNotLoaded.emplace_back(model, ReadProblemText(model, FileKind::Model, world.models[k].readResult));
  }

  if (GroundHasCells(ground)) {
    const GroundCounts counts = AddGround(builder, textures, ground, WorldWaterPlan(world, ground), parent);
    facts.triangles += counts.triangles + 2 * counts.waterCells;
  }

  // Each model's meshes once, when its first copy is placed.
  std::vector<ModelMeshes> meshes(world.models.size());
  // A separate flag, because a model without faces has zero triangles after it is made and could
  // not be told from one not yet made. For three copies of a model with 200 triangles, the meshes
  // are added once, while the facts count 600 triangles, three instances and one distinct model.
  std::vector<uint8_t> made(world.models.size(), 0);
  AnimationChannels animation;
  const int models = Group(builder, parent, "models");
  for (size_t i = 0; i < world.instances.size(); ++i) {
    const WorldInstance& instance = world.instances[i];
    const size_t m = size_t(instance.modelIndex);
    // The sign is tested first because a negative index wraps to a huge value in m. Instances of
    // models that did not load are passed over here; the loop above has already listed those
    // models with their reasons.
    if (instance.modelIndex < 0 || m >= world.models.size() || m >= world.loadedFlags.size() || !world.loadedFlags[m])
      continue;
    if (!made[m]) {
      meshes[m] = AddModelMeshes(builder, textures, world.models[m]);
      made[m] = 1;
      ++facts.distinctModels;
    }
    // The number is the instance's index in the world, not a count of copies placed, so a skipped
    // instance leaves a gap: #0, then #2.
    const std::string shown = m < world.modelNames.size() ? ReadableName(files.Converters(), world.modelNames[m]) : "model";
    const int copy = AddModelCopy(builder, world.models[m], meshes[m], shown + " #" + std::to_string(i), instance.position,
                                  instance.rotation, instance.scale, animation);
    builder.AddChild(models, copy);
    facts.triangles += meshes[m].triangles;
    facts.animationSeconds = std::max(facts.animationSeconds, meshes[m].seconds);
    ++facts.instances;
  }
  // This has to follow the loop, since each call to AddModelCopy may still add channels to the one
  // animation.
  AddAnimation(builder, animation, name);
  AddLights(builder, world, parent, facts);
  AddSoundsAndEffects(builder, world, parent);
  return true;
}
