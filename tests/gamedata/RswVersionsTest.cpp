// World files of every version the reader takes, written and read back: the
// header of each version, the water, light and bounds, objects of every type
// between the models, and the layouts that published descriptions disagree on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gamedata/formats/RswData.h"
#include "gamedata/writers/RswWriter.h"

namespace {

RswObject Model(const std::string& file, float x) {
  RswObject object;
  object.modelName = file;
  object.name = "object";
  object.nodeName = "node";
  object.position[0] = x;
  object.position[1] = -2;
  object.rotation[1] = 90;
  object.scale[2] = 3;
  object.modelByte = 1;
  object.modelWord = static_cast<int32_t>(0xFF8040C0u);
  return object;
}

RswObject Light() {
  RswObject object;
  object.type = static_cast<int32_t>(RswObjectType::Light);
  object.name = "lamp";
  object.position[0] = 7;
  object.colour[0] = 1.5f;
  object.range = 40;
  return object;
}

RswObject Sound() {
  RswObject object;
  object.type = static_cast<int32_t>(RswObjectType::Sound);
  object.name = "fountain";
  object.waveName = "water.wav";
  object.position[2] = 9;
  object.volume = 0.5f;
  object.width = 10;
  object.height = 12;
  object.range = 100;
  object.cycle = 6;
  return object;
}

RswObject Effect() {
  RswObject object;
  object.type = static_cast<int32_t>(RswObjectType::Effect);
  object.name = "torch";
  object.position[1] = -5;
  object.effectId = 47;
  object.emitSpeed = 2;
  object.parameters[3] = 0.25f;
  return object;
}

// Every type, models between the others, as real worlds interleave them.
RswFile MixedWorld(uint8_t major, uint8_t minor) {
  RswFile file;
  file.major = major;
  file.minor = minor;
  file.groundName = "field.gnd";
  file.objects = {Model("a.rsm", 1), Sound(), Model("b.rsm", 2), Light(), Effect(), Model("a.rsm", 3)};
  file.emptyRecordAtEnd = false;
  file.water = WaterSettings{-3, 2, 1.5f, 2.5f, 40, 5};
  file.lighting.longitude = 30;
  file.lighting.latitude = 60;
  file.lighting.diffuse = {0.9f, 0.8f, 0.7f};
  file.lighting.ambient = {0.3f, 0.2f, 0.1f};
  file.lighting.shadowAlpha = 0.5f;
  file.bounds = RswBounds{-100, 100, -50, 50};
  return file;
}

struct VersionCase {
  const char* name;
  uint8_t major, minor;
  uint32_t build;
  bool headerAs25;                 // as written (2.4 only)
  int modelByte;                   // as written: -1 by the build, 0 without, 1 with
  bool quadtree;
  bool headerList;                 // as written (2.7 only): the list before the object count
  RswLayout expected;              // as read (objectsEndExactly always true here)
};

class RswVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(RswVersionTest, ReadsBackWhatWasWritten) {
  const VersionCase& c = GetParam();
  RswFile file = MixedWorld(c.major, c.minor);
  file.build = c.build;
  file.flag = 1;
  file.headerAs25 = c.headerAs25;
  if (c.modelByte >= 0) file.modelByte = c.modelByte == 1;
  file.quadtree = c.quadtree;
  if (!c.headerList) file.headerList.reset();
  std::vector<uint8_t> bytes = MakeRsw(file);

  RswData world;
  ReadResult result = ParseRsw(bytes.data(), bytes.size(), world);
  ASSERT_TRUE(result.Readable());
  EXPECT_EQ(world.version, (FileVersion{c.major, c.minor}));
  bool buildStored = c.major == 2 && c.minor >= 2;
  bool flagStored = c.major == 2 && (c.minor >= 5 || c.headerAs25);
  EXPECT_EQ(world.build, buildStored ? c.build : 0u);
  EXPECT_EQ(world.flag, flagStored ? 1 : 0);
  EXPECT_EQ(world.layout.headerAs25, c.expected.headerAs25);
  EXPECT_EQ(world.layout.modelByteFromBuild, c.expected.modelByteFromBuild);
  EXPECT_EQ(world.layout.listBeforeObjects, c.expected.listBeforeObjects);
  EXPECT_TRUE(world.layout.objectsEndExactly);
  EXPECT_EQ(world.groundName, "field.gnd");
  EXPECT_EQ(world.gatName, "unused.gat");
  bool list = c.major == 2 && c.minor >= 7 && c.headerList;
  EXPECT_EQ(world.headerList, list ? *file.headerList : std::vector<int32_t>());

  // Water in the world only before 2.6.
  bool water = c.major == 1 || c.minor < 6;
  EXPECT_EQ(world.hasWater, water);
  WaterSettings expectedWater = water ? file.water : WaterSettings();
  EXPECT_EQ(world.water.level, expectedWater.level);
  EXPECT_EQ(world.water.type, expectedWater.type);
  EXPECT_EQ(world.water.waveHeight, expectedWater.waveHeight);
  EXPECT_EQ(world.water.waveSpeed, expectedWater.waveSpeed);
  EXPECT_EQ(world.water.wavePitch, expectedWater.wavePitch);
  EXPECT_EQ(world.water.textureCycle, expectedWater.textureCycle);
  EXPECT_EQ(world.lighting.longitude, 30);
  EXPECT_EQ(world.lighting.latitude, 60);
  EXPECT_EQ(world.lighting.diffuse.y, 0.8f);
  EXPECT_EQ(world.lighting.ambient.z, 0.1f);
  EXPECT_EQ(world.lighting.shadowAlpha, 0.5f);
  EXPECT_EQ(world.bounds.top, -100);
  EXPECT_EQ(world.bounds.right, 50);

  EXPECT_EQ(world.objectCount, 6);
  ASSERT_EQ(world.instanceCount, 3);
  EXPECT_EQ(world.modelNames, (std::vector<std::string>{"a.rsm", "b.rsm"}));
  for (int i = 0; i < 3; ++i) {
    const WorldInstance& instance = world.instances[i];
    EXPECT_EQ(instance.modelIndex, i == 1 ? 1 : 0);
    EXPECT_EQ(instance.position.x, i + 1);
    EXPECT_EQ(instance.position.y, -2);
    EXPECT_EQ(instance.rotation.y, 90);
    EXPECT_EQ(instance.scale.x, 1);
    EXPECT_EQ(instance.scale.z, 3);
    // The byte and the word after the collision type where the records hold them.
    EXPECT_EQ(instance.modelByte, c.major == 2 && c.minor >= 6 && c.modelByte != 0 ? 1 : 0);
    EXPECT_EQ(instance.modelWord, c.major == 2 && c.minor >= 7 ? static_cast<int32_t>(0xFF8040C0u) : 0);
  }
  ASSERT_EQ(world.lights.size(), 1u);
  EXPECT_EQ(world.lights[0].name, "lamp");
  EXPECT_EQ(world.lights[0].position.x, 7);
  EXPECT_EQ(world.lights[0].colour.x, 1.5f);
  EXPECT_EQ(world.lights[0].range, 40);
  ASSERT_EQ(world.sounds.size(), 1u);
  EXPECT_EQ(world.sounds[0].name, "fountain");
  EXPECT_EQ(world.sounds[0].waveName, "water.wav");
  EXPECT_EQ(world.sounds[0].position.z, 9);
  EXPECT_EQ(world.sounds[0].volume, 0.5f);
  EXPECT_EQ(world.sounds[0].width, 10);
  EXPECT_EQ(world.sounds[0].height, 12);
  EXPECT_EQ(world.sounds[0].range, 100);
  // The cycle is stored from 2.0; before, the default of 4 seconds.
  EXPECT_EQ(world.sounds[0].cycle, c.major == 1 ? 4 : 6);
  ASSERT_EQ(world.effects.size(), 1u);
  EXPECT_EQ(world.effects[0].name, "torch");
  EXPECT_EQ(world.effects[0].position.y, -5);
  EXPECT_EQ(world.effects[0].effectId, 47);
  EXPECT_EQ(world.effects[0].emitSpeed, 2);
  EXPECT_EQ(world.effects[0].parameters[3], 0.25f);
}

RswLayout Layout(bool headerAs25, int32_t modelByteFromBuild, bool listBeforeObjects = true) {
  RswLayout layout;
  layout.headerAs25 = headerAs25;
  layout.modelByteFromBuild = modelByteFromBuild;
  layout.listBeforeObjects = listBeforeObjects;
  layout.objectsEndExactly = true;
  return layout;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, RswVersionTest,
    ::testing::Values(
        VersionCase{"V19", 1, 9, 0, false, -1, false, true, Layout(false, 162)},
        VersionCase{"V20", 2, 0, 0, false, -1, false, true, Layout(false, 162)},
        VersionCase{"V21", 2, 1, 0, false, -1, false, true, Layout(false, 162)},
        VersionCase{"V21WithQuadtree", 2, 1, 0, false, -1, true, true, Layout(false, 162)},
        VersionCase{"V22", 2, 2, 7, false, -1, true, true, Layout(false, 162)},
        VersionCase{"V23", 2, 3, 200, false, -1, true, true, Layout(false, 162)},
        // 2.4 is read as 2.2 first and as 2.5 when that does not end where the objects do.
        VersionCase{"V24As22", 2, 4, 33, false, -1, true, true, Layout(false, 162)},
        VersionCase{"V24As25", 2, 4, 0x01000000, true, -1, true, true, Layout(true, 162)},
        VersionCase{"V24As25WithoutQuadtree", 2, 4, 5, true, -1, false, true, Layout(true, 162)},
        VersionCase{"V25", 2, 5, 227, false, -1, true, true, Layout(false, 162)},
        VersionCase{"V26BeforeAnyByte", 2, 6, 150, false, 0, true, true, Layout(false, 162)},
        // Builds 162 to 185 are disputed: with the byte from 162 first, from 186 as the fallback.
        VersionCase{"V26DisputedWithByte", 2, 6, 170, false, 1, true, true, Layout(false, 162)},
        VersionCase{"V26DisputedWithoutByte", 2, 6, 170, false, 0, true, true, Layout(false, 186)},
        VersionCase{"V26DisputedWithoutByteOrQuadtree", 2, 6, 185, false, 0, false, true, Layout(false, 186)},
        VersionCase{"V26AfterTheDispute", 2, 6, 197, false, 1, true, true, Layout(false, 162)},
        VersionCase{"V27", 2, 7, 248, false, 1, true, true, Layout(false, 162)},
        VersionCase{"V27WithoutQuadtree", 2, 7, 251, false, 1, false, true, Layout(false, 162)},
        // A 2.7 file without the list is read again without it.
        VersionCase{"V27WithoutTheList", 2, 7, 248, false, 1, true, false, Layout(false, 162, false)},
        VersionCase{"V27DisputedBuildWithoutByteOrList", 2, 7, 170, false, 0, true, false, Layout(false, 186, false)}),
    [](const ::testing::TestParamInfo<VersionCase>& testCase) { return testCase.param.name; });

// Reads bytes and returns the world.
RswData Read(const std::vector<uint8_t>& bytes) {
  RswData world;
  EXPECT_TRUE(ParseRsw(bytes.data(), bytes.size(), world).Readable());
  return world;
}

TEST(RswObjects, AnUnknownTypeEndsTheListAndKeepsWhatCameBefore) {
  RswFile file = MixedWorld(2, 1);
  RswObject unknown;
  unknown.type = 9;
  file.objects.insert(file.objects.begin() + 2, unknown);
  RswData world = Read(MakeRsw(file));
  EXPECT_EQ(world.objectCount, 7);
  EXPECT_EQ(world.instanceCount, 1);
  EXPECT_EQ(world.sounds.size(), 1u);
  EXPECT_TRUE(world.lights.empty());
  EXPECT_FALSE(world.layout.objectsEndExactly);
}

TEST(RswObjects, CountsAreBoundByTheBytesThere) {
  struct CountCase {
    const char* name;
    int32_t countField;
    size_t cut;  // bytes taken off the end
    int32_t instances;
    size_t lights;
  };
  const CountCase cases[] = {
      {"count larger than the file holds", 1000000, 0, 3, 1},
      {"negative count", -5, 0, 0, 0},
      {"count smaller than the list", 2, 0, 1, 0},
      {"last model cut short", 6, 1, 2, 1},
      {"file ends inside a type field", 6, 250, 2, 1},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    RswFile file = MixedWorld(2, 1);
    file.objectCountField = c.countField;
    std::vector<uint8_t> bytes = MakeRsw(file);
    bytes.resize(bytes.size() - c.cut);
    RswData world = Read(bytes);
    EXPECT_EQ(world.instanceCount, c.instances);
    EXPECT_EQ(world.lights.size(), c.lights);
    EXPECT_FALSE(world.layout.objectsEndExactly);
  }
}

// The 2.7 list's count is checked against the bytes left: a count the file can't
// hold gives the values there are and no objects, allocating nothing for the claim.
TEST(RswObjects, TheListBeforeTheObjectsIsBoundByTheBytesThere) {
  // Signature, version, build and flag (11), four names (160), light (36), bounds (16), the count.
  const size_t listAt = 11 + 160 + 36 + 16 + 4;
  struct ListCase {
    const char* name;
    int32_t countField;
    size_t size;  // of the file, 0 for the whole of it
  };
  const ListCase cases[] = {
      {"count larger than the file holds", 0x7FFFFFFF, 0},
      {"negative count", -5, 0},
      {"file ends inside the list", 4, listAt + 10},  // two values and half of the third
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    RswFile file = MixedWorld(2, 7);
    file.headerListCountField = c.countField;
    std::vector<uint8_t> bytes = MakeRsw(file);
    if (c.size) bytes.resize(c.size);
    RswData world = Read(bytes);
    EXPECT_EQ(world.headerListCount, c.countField);
    EXPECT_EQ(world.headerList.size(), c.countField < 0 ? 0 : (bytes.size() - listAt) / 4);
    if (!world.headerList.empty()) {
      EXPECT_EQ(static_cast<uint32_t>(world.headerList[0]), 0xFFFEF3E7u);
    }
    EXPECT_EQ(world.instanceCount, 0);
    EXPECT_FALSE(world.layout.objectsEndExactly);
  }
}

TEST(RswObjects, AModelWithANonFiniteTransformIsNotPlaced) {
  RswFile file;
  file.emptyRecordAtEnd = false;
  file.objects = {Model("a.rsm", 1), Model("nan.rsm", NAN), Model("b.rsm", 2), Model("a.rsm", 3)};
  file.objects[2].rotation[0] = INFINITY;
  file.objects[3].scale[1] = -NAN;
  RswData world = Read(MakeRsw(file));
  EXPECT_EQ(world.instanceCount, 1);
  EXPECT_EQ(world.skippedModelCount, 3);
  // A name only skipped placements use is not a model to load.
  EXPECT_EQ(world.modelNames, (std::vector<std::string>{"a.rsm"}));
}

TEST(RswObjects, ObjectsAfterAnEmptyModelNameAreKeptButNoLaterModelIsPlaced) {
  RswFile file;
  file.emptyRecordAtEnd = false;
  file.objects = {Model("a.rsm", 1), Model("", 2), Light(), Model("c.rsm", 3)};
  RswData world = Read(MakeRsw(file));
  EXPECT_EQ(world.modelNames, (std::vector<std::string>{"a.rsm"}));
  EXPECT_EQ(world.lights.size(), 1u);
  EXPECT_TRUE(world.layout.objectsEndExactly);
}

TEST(RswObjects, ModelFileNamesUseTheirWhole80ByteField) {
  std::string longName = "props\\" + std::string(60, 'n') + ".rsm";
  std::string fullName(80, 'f');
  RswFile file;
  file.emptyRecordAtEnd = false;
  file.objects = {Model(longName, 1), Model(fullName, 2)};
  RswData world = Read(MakeRsw(file));
  EXPECT_EQ(world.modelNames, (std::vector<std::string>{longName, fullName}));
}

// When no reading ends where the objects do, the better-documented one is kept.
TEST(RswLayouts, WhenNeitherReadingFitsTheFirstIsKept) {
  RswFile file = MixedWorld(2, 4);
  file.headerAs25 = true;
  file.build = 0x01000000;
  file.objectCountField = 9;  // more than there are: neither reading ends the list exactly
  RswData world = Read(MakeRsw(file));
  EXPECT_FALSE(world.layout.headerAs25);
  EXPECT_FALSE(world.layout.objectsEndExactly);

  file = MixedWorld(2, 6);
  file.build = 170;
  file.modelByte = false;
  file.objectCountField = 9;
  world = Read(MakeRsw(file));
  EXPECT_EQ(world.layout.modelByteFromBuild, 162);
  EXPECT_FALSE(world.layout.objectsEndExactly);
}

}  // namespace
