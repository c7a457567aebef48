#include "tools/demo-data/DemoFolder.h"

#include <filesystem>

#include "gamedata/files/SaveFile.h"
#include "gamedata/writers/GatWriter.h"
#include "gamedata/writers/GndWriter.h"
#include "tools/demo-data/DemoAltitude.h"
#include "tools/demo-data/DemoGrounds.h"
#include "tools/demo-data/DemoModels.h"
#include "tools/demo-data/GroundLighting.h"
#include "tools/demo-data/DemoSecondModels.h"
#include "tools/demo-data/DemoWater.h"
#include "tools/demo-data/DemoWorlds.h"

namespace {

// Game files name each other with backslashes; on disk they are folders.
std::string OnDisk(const std::string& folder, const std::string& name) {
  std::string path = folder;
  for (char c : name) path.push_back(c == '\\' ? '/' : c);
  return path;
}

// The highlands' lakes lie at height 6: version 1.9 keeps the water in the
// ground, one record per quarter of the map.
GndFile HighlandsGround(GndFile ground) {
  ground.minor = 9;
  ground.water.level = 6;
  ground.water.type = 0;
  ground.waterColumns = 2;
  ground.waterRows = 2;
  ground.waterZones.assign(4, ground.water);
  ground.waterZones[3].waveHeight = 0.5f;  // the sheltered corner is calmer
  return ground;
}

// The ground with its light baked from the world that stands on it.
GndFile LitGround(const Terrain& terrain, const RswFile& world) {
  GndFile ground = terrain.ToGnd(GroundMaterials(), Cliff);
  BakeLightmaps(terrain, LightingOf(world), ground);
  return ground;
}

}  // namespace

std::vector<DemoFile> MakeDemoFolder() {
  std::vector<DemoFile> files;
  Terrain meadow = MeadowTerrain(), ruins = RuinsTerrain(), highlands = HighlandsTerrain();
  RswFile meadowWorld = MeadowWorld(meadow), ruinsWorld = RuinsWorld(ruins), highlandsWorld = HighlandsWorld(highlands);
  const GndFile meadowGround = LitGround(meadow, meadowWorld), ruinsGround = LitGround(ruins, ruinsWorld);
  const GndFile highlandsGround = HighlandsGround(LitGround(highlands, highlandsWorld));
  AddMeadowSights(meadowWorld, meadow);
  AddRuinsSights(ruinsWorld, ruins);
  files.push_back({OnDisk("data/", WorldName::Meadow), MakeRsw(meadowWorld)});
  files.push_back({OnDisk("data/", GroundName::Meadow), WriteGnd(meadowGround)});
  files.push_back({OnDisk("data/", meadowWorld.gatName), WriteGat(AltitudeOf(meadow, meadowWorld.water.level))});
  files.push_back({OnDisk("data/", WorldName::Ruins), MakeRsw(ruinsWorld)});
  files.push_back({OnDisk("data/", GroundName::Ruins), WriteGnd(ruinsGround)});
  files.push_back({OnDisk("data/", ruinsWorld.gatName), WriteGat(AltitudeOf(ruins, ruinsWorld.water.level))});
  files.push_back({OnDisk("data/", WorldName::Highlands), MakeRsw(highlandsWorld)});
  files.push_back({OnDisk("data/", GroundName::Highlands), WriteGnd(highlandsGround)});
  files.push_back({OnDisk("data/", highlandsWorld.gatName),
                   WriteGat(AltitudeOf(highlands, highlandsGround.water.level))});
  for (DemoFile& model : MakeDemoModels()) files.push_back({OnDisk("data/model/", model.name), std::move(model.bytes)});
  for (DemoFile& model : MakeDemoSecondModels())
    files.push_back({OnDisk("data/model/", model.name), std::move(model.bytes)});
  for (DemoFile& texture : MakeDemoTextures())
    files.push_back({OnDisk("data/texture/", texture.name), std::move(texture.bytes)});
  for (DemoFile& picture : MakeDemoWaterPictures())
    files.push_back({OnDisk("data/texture/", picture.name), std::move(picture.bytes)});
  return files;
}

bool WriteDemoFiles(const std::string& folder, const std::vector<DemoFile>& files, std::string& error) {
  namespace fs = std::filesystem;
  for (const DemoFile& file : files) {
    fs::path path = fs::path(folder) / file.name;
    std::error_code code;
    fs::create_directories(path.parent_path(), code);
    if (code) {
      error = "can't make the folder " + path.parent_path().string() + ": " + code.message();
      return false;
    }
    std::string reason;
    if (!SaveFile(path.string(), std::string(file.bytes.begin(), file.bytes.end()), reason)) {
      error = "can't write " + path.string() + ": " + reason;
      return false;
    }
  }
  return true;
}
