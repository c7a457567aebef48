#include "tools/inspect/WorldJson.h"

#include "gamedata/GameFiles.h"
#include "tools/inspect/GroundJson.h"
#include "tools/inspect/WorldObjectsJson.h"

Json WorldJson(const WorldFiles& files, const std::vector<TextureRequest>& textures) {
  const RswData& world = files.world;
  Json out;
  out["kind"] = "world";
  out["instanceCount"] = world.instanceCount;
  out["modelCount"] = world.modelCount;
  AddWorldObjects(world, out);
  Json models = Json::array();
  for (size_t k = 0; k < files.models.size(); ++k) {
    const RsmData& model = files.models[k];
    int placed = 0;
    for (const WorldInstance& instance : world.instances) placed += instance.modelIndex == static_cast<int32_t>(k);
    Json entry{{"index", k},
               {"name", Text(world.modelNames[k])},
               {"loaded", files.loadedFlags[k] != 0},
               {"instances", placed},
               {"nodeCount", model.nodeCount},
               {"textureCount", model.textureCount},
               {"boxMin", Vector(model.boxMin)},
               {"boxMax", Vector(model.boxMax)}};
    // Why a model is not loaded: missing, or not a model file we read.
    if (!files.loadedFlags[k])
      entry["problem"] = ReadProblemText(ReadableName(world.modelNames[k]), FileKind::Model, files.modelResults[k]);
    models.push_back(entry);
  }
  out["models"] = models;
  // The byte (2.6) and the word (2.7) after the collision type, where the records have them.
  bool modelByte = world.version.major == 2 && world.version.minor >= 6 &&
                   world.build >= static_cast<uint32_t>(world.layout.modelByteFromBuild);
  bool modelWord = world.version.major == 2 && world.version.minor >= 7;
  Json instances = Json::array();
  for (const WorldInstance& instance : world.instances) {
    Json entry{{"model", instance.modelIndex},
               {"position", Vector(instance.position)},
               {"rotation", Vector(instance.rotation)},
               {"scale", Vector(instance.scale)}};
    if (modelByte) entry["modelByte"] = instance.modelByte;
    if (modelWord) entry["modelWord"] = instance.modelWord;
    instances.push_back(entry);
  }
  out["instances"] = instances;
  // Every texture request, the ground's first and then the models' in loading order.
  Json ground = GroundJson(files.ground, {});
  ground.erase("textures");
  ground["name"] = Text(world.groundName);
  if (!files.groundResult.Readable()) ground.erase("version");
  if (!world.groundName.empty() && !files.groundResult.Readable())
    ground["problem"] = ReadProblemText(ReadableName(world.groundName), FileKind::Ground, files.groundResult);
  out["ground"] = ground;
  // The altitude grid the header names: whether a file answers to the name, and what it holds.
  Json gat{{"name", Text(world.gatName)}, {"found", files.gatResult.status != ReadStatus::CantOpen}};
  if (files.gatResult.Readable()) {
    gat["version"] = VersionText(files.gat.version);
    gat["width"] = files.gat.width;
    gat["height"] = files.gat.height;
    if (!files.gat.warning.empty()) gat["warning"] = files.gat.warning;
  } else if (!world.gatName.empty() && files.gatResult.status != ReadStatus::CantOpen) {
    gat["problem"] = ReadProblemText(ReadableName(world.gatName), FileKind::Altitude, files.gatResult);
  }
  out["gat"] = gat;
  Json list = Json::array();
  for (const TextureRequest& request : textures) {
    Json texture{{"name", Text(request.name)}};
    AddTextureFound(texture, request);
    list.push_back(texture);
  }
  out["textures"] = list;
  return out;
}
