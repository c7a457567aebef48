#include "tools/demo-data/DemoWorlds.h"

#include <algorithm>
#include <cmath>

#include "tools/demo-data/DemoGrounds.h"
#include "tools/demo-data/DemoModels.h"
#include "tools/demo-data/DemoSecondModels.h"
#include "tools/demo-data/Noise.h"

namespace {

constexpr float Pi = 3.14159265358979f;

// Puts models on a terrain: a world file stores the height with the ground's
// sign (a larger y is lower), and the model stands on that point.
class Placer {
 public:
  Placer(const Terrain& ground, RswFile& world) : terrain(ground), file(world) {}

  // footprint: half the model's width, so it rests on the lowest ground it covers.
  void Place(const char* model, float x, float z, float turn, float scale = 1, float footprint = 4) {
    PlaceScaled(model, x, z, turn, scale, scale, scale, footprint);
  }
  void PlaceScaled(const char* model, float x, float z, float turn, float sx, float sy, float sz,
                   float footprint = 4) {
    RswObject object;
    object.modelName = model;
    float lowest = -1e9f;
    for (float dz = -footprint; dz <= footprint; dz += footprint)
      for (float dx = -footprint; dx <= footprint; dx += footprint)
        lowest = std::max(lowest, terrain.StandingHeight(x + dx, z + dz));
    object.position[0] = x;
    object.position[1] = lowest + 0.5f;
    object.position[2] = z;
    object.rotation[1] = turn;
    object.scale[0] = sx;
    object.scale[1] = sy;
    object.scale[2] = sz;
    file.objects.push_back(object);
  }
  int MaterialAt(float x, float z) const { return terrain.Cell(terrain.ColumnAt(x), terrain.RowAt(z)).material; }
  float SlopeAt(float x, float z) const { return terrain.Slope(terrain.ColumnAt(x), terrain.RowAt(z)); }

 private:
  const Terrain& terrain;
  RswFile& file;
};

float Distance(float x, float z, float cx, float cz) { return std::hypot(x - cx, z - cz); }

// Scatters count models over the ring between two distances from the
// centre, at points that `fits` accepts; gives up on a point after a few tries.
template <typename Fits>
void Scatter(Placer& placer, DemoRandom& random, const char* model, int count, float inner, float outer,
             float scaleLow, float scaleHigh, Fits fits) {
  for (int placed = 0, tries = 0; placed < count && tries < count * 40; ++tries) {
    float angle = random.Range(0, 2 * Pi), distance = random.Range(inner, outer);
    float x = std::cos(angle) * distance, z = std::sin(angle) * distance;
    float turn = random.Range(0, 360), scale = random.Range(scaleLow, scaleHigh);
    if (!fits(x, z)) continue;
    placer.Place(model, x, z, turn, scale);
    ++placed;
  }
}

// The sun of the meadow and the ruins, where the models' shaded textures put it: behind
// the starting camera's left shoulder and 45 degrees from overhead. The textures
// carry shade already, so the light is soft.
RswLighting DemoSun() {
  RswLighting sun;
  sun.longitude = 33;
  sun.latitude = 45;
  sun.diffuse = Vec3{0.5f, 0.5f, 0.46f};
  sun.ambient = Vec3{0.62f, 0.62f, 0.66f};
  sun.shadowAlpha = 0.5f;
  return sun;
}

}  // namespace

RswFile MeadowWorld(const Terrain& meadow) {
  using namespace MeadowMark;
  RswFile world;
  world.groundName = GroundName::Meadow;
  world.lighting = DemoSun();
  world.gatName = "meadow.gat";
  // A 2.1 world keeps its water in its own block: the pond's level, the game's usual waves.
  world.water.level = PondLevel;
  Placer placer(meadow, world);
  DemoRandom random(2024);

  // The village, in front of where the viewer starts.
  placer.Place(ModelName::Cottage, VillageX - 38, VillageZ - 12, 12, 1.1f, 13);
  placer.Place(ModelName::Cottage, VillageX + 30, VillageZ - 28, -18, 1.0f, 13);
  placer.Place(ModelName::Manor, VillageX + 2, VillageZ + 30, 4, 1.0f, 18);
  placer.Place(ModelName::Cottage, VillageX - 62, VillageZ + 42, 35, 1.0f, 13);
  placer.Place(ModelName::Cottage, VillageX + 58, VillageZ + 22, -40, 0.95f, 13);
  placer.Place(ModelName::Manor, VillageX - 30, VillageZ + 85, 10, 1.1f, 18);
  // Farther afield, for those who fly round.
  placer.Place(ModelName::Cottage, -60, -150, 160, 1.0f, 13);
  placer.Place(ModelName::Cottage, 40, -175, 200, 1.1f, 13);
  placer.Place(ModelName::Manor, 150, -70, 250, 1.0f, 18);
  placer.Place(ModelName::Cottage, -170, 20, 80, 1.0f, 13);

  placer.Place(ModelName::Windmill, MillHillX, MillHillZ, 8, 1.1f, 10);
  placer.Place(ModelName::Windmill, -170, -190, 150, 1.0f, 10);
  placer.Place(ModelName::Windmill, 240, 10, 260, 0.9f, 10);

  // Barrels by the houses, fences along the path, lanterns that never arrived.
  const float barrels[][2] = {{-10, 158}, {-6, 162}, {52, 140}, {30, 212}, {-60, 200}, {-20, 250}, {45, -160},
                              {140, -55}};
  for (const auto& b : barrels) placer.Place(ModelName::Barrel, VillageX + b[0] - 10, b[1], random.Range(0, 360));
  for (int i = 0; i < 6; ++i) {
    float z = 30 + 18.0f * static_cast<float>(i);
    placer.Place(ModelName::Fence, -19, z, 90 - 2.0f * i, 0.9f);
    placer.Place(ModelName::Fence, 13, z + 6, 90 - 2.0f * i, 0.9f);
  }
  placer.Place(ModelName::Lantern, -8, 120, 0);
  placer.Place(ModelName::Lantern, 24, 150, 0);

  // Oaks and bushes round the village and the pond, pines on the hills.
  auto open = [&](float x, float z) {
    return placer.MaterialAt(x, z) != Water && DistanceToMeadowPath(x, z) > 14 &&
           Distance(x, z, VillageX, VillageZ) > 85 && Distance(x, z, MillHillX, MillHillZ) > 30 &&
           placer.SlopeAt(x, z) < 1.0f && std::hypot(x, z) > 40;
  };
  const float oaks[][3] = {{-70, 140, 1.1f}, {-130, 160, 1.0f}, {-55, 95, 0.9f}, {75, 120, 1.2f},
                           {-110, 85, 1.0f}, {110, 160, 0.9f},  {-95, 175, 1.1f}, {60, 275, 1.0f}};
  for (const auto& o : oaks) placer.Place(ModelName::Oak, o[0], o[1], random.Range(0, 360), o[2]);
  Scatter(placer, random, ModelName::Oak, 10, 60, 200, 0.8f, 1.2f, open);
  Scatter(placer, random, ModelName::Bush, 18, 50, 230, 0.8f, 1.3f, open);
  Scatter(placer, random, ModelName::Pine, 48, 170, 310, 0.8f, 1.35f, open);
  Scatter(placer, random, ModelName::Boulder, 8, 60, 300, 0.7f, 1.6f, open);
  for (int i = 0; i < 5; ++i)
    placer.Place(ModelName::Boulder, 215 + random.Range(-25, 25), 110 + random.Range(-25, 25), random.Range(0, 360),
                 random.Range(0.8f, 1.8f));
  return world;
}

RswFile RuinsWorld(const Terrain& ruins) {
  using namespace RuinsMark;
  RswFile world;
  world.groundName = GroundName::Ruins;
  world.lighting = DemoSun();
  world.gatName = "ruins.gat";
  // No water: its level lies far below the lowest sand.
  world.water.level = 100;
  Placer placer(ruins, world);
  DemoRandom random(1999);

  // A ring of pillars round the plaza, some broken, a few gone.
  for (int i = 0; i < 14; ++i) {
    if (i == 3 || i == 10) continue;
    float a = 2 * Pi * static_cast<float>(i) / 14.0f + 0.1f;
    float x = PlazaX + std::cos(a) * 46, z = PlazaZ + std::sin(a) * 46;
    float height = (i % 4 == 1) ? 0.45f : (i % 5 == 2 ? 0.7f : 1.0f);
    placer.PlaceScaled(ModelName::Pillar, x, z, random.Range(0, 90), 1, height, 1, 5);
  }
  placer.Place(ModelName::Arch, PlazaX - 52, PlazaZ - 48, 25, 1.0f, 18);
  placer.Place(ModelName::Arch, PlazaX + 55, PlazaZ - 44, -30, 0.9f, 18);
  placer.Place(ModelName::Arch, PlazaX + 70, PlazaZ + 10, 80, 1.0f, 18);
  placer.Place(ModelName::Arch, PlazaX - 75, PlazaZ + 20, 100, 1.1f, 18);
  placer.Place(ModelName::Arch, 120, -120, 30, 1.0f, 18);
  placer.Place(ModelName::Arch, -140, -60, 60, 1.0f, 18);

  // Glowing crystals: a great one in the middle of the plaza, others at the feet of the cliffs.
  placer.Place(ModelName::Crystal, PlazaX, PlazaZ, 0, 1.8f, 8);
  const float crystals[][3] = {{-35, 215, 1.0f}, {40, 220, 1.2f},  {110, 200, 1.4f}, {-140, 180, 1.3f},
                               {-10, 275, 1.5f}, {210, 160, 1.1f}, {-200, 120, 1.0f}, {60, -90, 1.2f},
                               {-90, -150, 1.0f}, {-95, 100, 0.9f}};
  for (const auto& c : crystals) placer.Place(ModelName::Crystal, c[0], c[1], random.Range(0, 360), c[2], 6);

  placer.Place(ModelName::Barrel, PlazaX + 20, PlazaZ - 30, 10);
  placer.Place(ModelName::Barrel, PlazaX + 26, PlazaZ - 27, 70);
  placer.Place(ModelName::Barrel, PlazaX + 22, PlazaZ - 22, 140, 0.9f);
  placer.Place(ModelName::Lantern, PlazaX - 12, PlazaZ - 40, 0);

  // Green round the oasis; stones everywhere else.
  auto nearOasis = [&](float x, float z) {
    float d = Distance(x, z, OasisX, OasisZ);
    return d > 28 && d < 70 && placer.MaterialAt(x, z) != Water;
  };
  DemoRandom oasisRandom(77);
  for (int placed = 0, tries = 0; placed < 14 && tries < 400; ++tries) {
    float x = OasisX + oasisRandom.Range(-70, 70), z = OasisZ + oasisRandom.Range(-70, 70);
    if (!nearOasis(x, z)) continue;
    placer.Place(placed % 3 == 0 ? ModelName::Bush : (placed % 3 == 1 ? ModelName::Oak : ModelName::Pine), x, z,
                 oasisRandom.Range(0, 360), oasisRandom.Range(0.8f, 1.2f));
    ++placed;
  }
  auto sand = [&](float x, float z) {
    int material = placer.MaterialAt(x, z);
    return material != Water && material != Paving && Distance(x, z, PlazaX, PlazaZ) > 75 &&
           Distance(x, z, OasisX, OasisZ) > 65 && std::hypot(x, z) > 45;
  };
  Scatter(placer, random, ModelName::Boulder, 40, 50, 340, 0.6f, 2.2f, sand);
  Scatter(placer, random, ModelName::Pine, 14, 150, 340, 0.7f, 1.1f,
          [&](float x, float z) { return sand(x, z) && placer.MaterialAt(x, z) == Rock; });
  Scatter(placer, random, ModelName::Bush, 12, 60, 300, 0.6f, 1.0f, sand);
  return world;
}

RswFile HighlandsWorld(const Terrain& highlands) {
  RswFile world;
  world.groundName = GroundName::Highlands;
  world.gatName = "highlands.gat";
  world.major = 2;
  world.minor = 6;
  world.build = 197;
  world.quadtree = true;
  // A low afternoon sun from the south-west, stored for when the sun is drawn.
  world.lighting.longitude = 220;
  world.lighting.latitude = 35;
  world.lighting.diffuse = Vec3{1.0f, 0.95f, 0.85f};
  world.lighting.ambient = Vec3{0.35f, 0.35f, 0.4f};
  world.lighting.shadowAlpha = 0.5f;
  Placer placer(highlands, world);
  DemoRandom random(1966);
  auto dryAndLevel = [&](float x, float z) {
    int material = placer.MaterialAt(x, z);
    return material != Water && material != Rock && placer.SlopeAt(x, z) < 0.5f;
  };
  placer.Place(SecondModelName::WindPump, 45, 190, 200, 1.2f, 7);
  placer.Place(SecondModelName::Banner, -10, 110, 170, 1.0f, 2);
  Scatter(placer, random, SecondModelName::WindPump, 10, 40, 280, 0.8f, 1.2f, dryAndLevel);
  Scatter(placer, random, SecondModelName::Banner, 12, 30, 260, 0.8f, 1.2f, dryAndLevel);
  Scatter(placer, random, ModelName::Pine, 30, 60, 300, 0.7f, 1.2f, dryAndLevel);

  // A light and a sound where the first pump stands: kept in the file, not drawn.
  RswObject light;
  light.type = static_cast<int32_t>(RswObjectType::Light);
  light.name = "pump lamp";
  light.position[0] = 45;
  light.position[1] = -40;
  light.position[2] = 190;
  light.colour[0] = 1.0f;
  light.colour[1] = 0.8f;
  light.colour[2] = 0.5f;
  light.range = 60;
  world.objects.push_back(light);
  RswObject sound;
  sound.type = static_cast<int32_t>(RswObjectType::Sound);
  sound.name = "pump creak";
  sound.waveName = "highlands\\creak.wav";
  sound.position[0] = 45;
  sound.position[2] = 190;
  sound.range = 80;
  world.objects.push_back(sound);
  return world;
}

namespace {

RswObject Sight(RswObjectType type, const char* name, const Terrain& ground, float x, float z, float above) {
  RswObject object;
  object.type = static_cast<int32_t>(type);
  object.name = name;
  object.position[0] = x;
  object.position[1] = ground.StandingHeight(x, z) - above;  // a smaller y is higher
  object.position[2] = z;
  return object;
}

}  // namespace

void AddMeadowSights(RswFile& world, const Terrain& meadow) {
  using namespace MeadowMark;
  RswObject lamp = Sight(RswObjectType::Light, "village lamp", meadow, VillageX - 8, VillageZ + 4, 12);
  lamp.colour[0] = 1.0f, lamp.colour[1] = 0.75f, lamp.colour[2] = 0.35f;
  lamp.range = 45;
  world.objects.push_back(lamp);
  RswObject pondLight = Sight(RswObjectType::Light, "pond glow", meadow, PondX, PondZ, 6);
  pondLight.colour[0] = 0.4f, pondLight.colour[1] = 0.6f, pondLight.colour[2] = 1.0f;
  pondLight.range = 35;
  world.objects.push_back(pondLight);
  RswObject frogs = Sight(RswObjectType::Sound, "pond frogs", meadow, PondX + 10, PondZ - 6, 2);
  frogs.waveName = "meadow\\frogs.wav";
  frogs.range = 70;
  world.objects.push_back(frogs);
  RswObject well = Sight(RswObjectType::Sound, "village well", meadow, VillageX + 12, VillageZ - 2, 2);
  well.waveName = "meadow\\well.wav";
  well.range = 30;
  world.objects.push_back(well);
  RswObject smoke = Sight(RswObjectType::Effect, "chimney smoke", meadow, VillageX - 38, VillageZ - 12, 30);
  smoke.effectId = 47;
  world.objects.push_back(smoke);
  RswObject mill = Sight(RswObjectType::Effect, "mill dust", meadow, MillHillX, MillHillZ, 10);
  mill.effectId = 164;
  world.objects.push_back(mill);
}

void AddRuinsSights(RswFile& world, const Terrain& ruins) {
  using namespace RuinsMark;
  RswObject torch = Sight(RswObjectType::Light, "plaza torch", ruins, PlazaX, PlazaZ, 15);
  torch.colour[0] = 1.0f, torch.colour[1] = 0.55f, torch.colour[2] = 0.2f;
  torch.range = 60;
  world.objects.push_back(torch);
  RswObject wind = Sight(RswObjectType::Sound, "desert wind", ruins, PlazaX + 30, PlazaZ - 40, 5);
  wind.waveName = "ruins\\wind.wav";
  wind.range = 120;
  world.objects.push_back(wind);
  RswObject spring = Sight(RswObjectType::Effect, "oasis spring", ruins, OasisX, OasisZ, 3);
  spring.effectId = 8;
  world.objects.push_back(spring);
}
