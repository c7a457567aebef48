#include "tools/inspect/WorldObjectsJson.h"

std::string RswLayoutText(const RswData& world) {
  FileVersion version = world.version;
  if (version == FileVersion{2, 4}) return world.layout.headerAs25 ? "2.4 as 2.5" : "2.4 as 2.2";
  if (version.major == 2 && version.minor >= 6) {
    std::string text = "2.6 model byte from build " + std::to_string(world.layout.modelByteFromBuild);
    if (version.minor >= 7 && !world.layout.listBeforeObjects) text += ", 2.7 without the list before the objects";
    return text;
  }
  return VersionText(version);
}

void AddWorldObjects(const RswData& world, Json& out) {
  out["version"] = VersionText(world.version);
  out["build"] = world.build;
  out["flag"] = world.flag;
  out["layout"] = RswLayoutText(world);
  // False when the list ends before the quadtree or the file does: a record of a
  // type we don't know, or a file cut short.
  out["objectListEndsExactly"] = world.layout.objectsEndExactly;
  out["objects"] = {{"count", world.objectCount},
                    {"placedModels", world.instanceCount},
                    {"skippedModels", world.skippedModelCount},
                    {"lights", world.lights.size()},
                    {"sounds", world.sounds.size()},
                    {"effects", world.effects.size()}};

  if (world.hasWater) out["water"] = WaterJson(world.water);
  const RswLighting& lighting = world.lighting;
  out["lighting"] = {{"longitude", lighting.longitude},     {"latitude", lighting.latitude},
                     {"diffuse", Vector(lighting.diffuse)}, {"ambient", Vector(lighting.ambient)},
                     {"shadowAlpha", Number(lighting.shadowAlpha)}};
  out["bounds"] = {world.bounds.top, world.bounds.bottom, world.bounds.left, world.bounds.right};
  // 2.7: the list between the bounds and the object count, its length as stored.
  if (world.version.major == 2 && world.version.minor >= 7 && world.layout.listBeforeObjects)
    out["headerList"] = {{"count", world.headerListCount}, {"values", world.headerList}};

  Json lights = Json::array();
  for (const RswLight& light : world.lights)
    lights.push_back({{"name", Text(light.name)},
                      {"position", Vector(light.position)},
                      {"colour", Vector(light.colour)},
                      {"range", Number(light.range)}});
  out["lights"] = lights;
  Json sounds = Json::array();
  for (const RswSound& sound : world.sounds)
    sounds.push_back({{"name", Text(sound.name)},
                      {"wave", Text(sound.waveName)},
                      {"position", Vector(sound.position)},
                      {"volume", Number(sound.volume)},
                      {"width", sound.width},
                      {"height", sound.height},
                      {"range", Number(sound.range)},
                      {"cycle", Number(sound.cycle)}});
  out["sounds"] = sounds;
  Json effects = Json::array();
  for (const RswEffect& effect : world.effects) {
    Json parameters = Json::array();
    for (float parameter : effect.parameters) parameters.push_back(Number(parameter));
    effects.push_back({{"name", Text(effect.name)},
                       {"position", Vector(effect.position)},
                       {"effectId", effect.effectId},
                       {"emitSpeed", Number(effect.emitSpeed)},
                       {"parameters", parameters}});
  }
  out["effects"] = effects;
}
