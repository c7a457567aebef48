// The world reader: records, distinct models, the log and the titles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/map/World.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/WorldScene.h"

namespace {

WindowHandle SomeWindow() { return reinterpret_cast<WindowHandle>(static_cast<uintptr_t>(1)); }

class WorldLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
  }

  // Any model file of a version we read loads (one that ends after its header has no nodes).
  static std::string EmptyModel() { return std::string("GRSM\x01\x04", 6) + std::string(25, '\0'); }
  void AddModel(const std::string& name) { game.Write("data/model/" + name, EmptyModel()); }

  void Load(const RswFile& file) {
    game.Write("data/test.rsw", MakeRsw(file));
    ScopedCurrentDirectory current(work.Path());
    LoadWorldScene(world, game.Path() + "\\", game.Path() + "\\data\\test.rsw", SomeWindow(), NoGlTextureMaker());
  }

  std::string Log() const { return work.Read("sortie.txt"); }

  static RswObject Object(const std::string& name, float x = 0) {
    RswObject object;
    object.modelName = name;
    object.position[0] = x;
    return object;
  }

  TempDir game, work;
  World world;
};

TEST_F(WorldLoadTest, FirstRecordEmptyGivesNothingAndAnEmptyLog) {
  RswFile file;
  file.groundName = "test.gnd";
  Load(file);
  EXPECT_EQ(world.instanceCount, 0);
  EXPECT_EQ(world.modelCount, 0);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Fake().titles, (std::vector<std::string>{"Morvic : Loading Ground", "Morvic : Displaying"}));
}

TEST_F(WorldLoadTest, SharedModelsTheLogAndTheTitles) {
  AddModel("a.rsm");
  RswFile file;
  file.objects = {Object("a.rsm", 1), Object("b.rsm", 2), Object("a.rsm", 3)};
  Load(file);
  EXPECT_EQ(world.instanceCount, 3);
  EXPECT_EQ(world.modelCount, 2);
  EXPECT_EQ(Log(), "1 1 a.rsm\n0 2 b.rsm\n");
  ASSERT_EQ(world.instances.size(), 3u);
  EXPECT_EQ(world.instances[0].modelIndex, 0);
  EXPECT_EQ(world.instances[1].modelIndex, 1);
  EXPECT_EQ(world.instances[2].modelIndex, 0);
  EXPECT_EQ(world.instances[2].position.x, 3);
  EXPECT_EQ(world.loadedFlags, (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(Fake().titles, (std::vector<std::string>{"Morvic : Loading Ground", "Morvic : Loading Models (1\\2) : a.rsm",
                                                     "Morvic : Loading Models (2\\2) : b.rsm",
                                                     "Morvic : Displaying"}));
}

TEST_F(WorldLoadTest, NamesDifferingInCaseAreTwoModels) {
  AddModel("House.rsm");
  AddModel("house.rsm");
  RswFile file;
  file.objects = {Object("House.rsm"), Object("house.rsm")};
  Load(file);
  EXPECT_EQ(world.modelCount, 2);
  EXPECT_EQ(Log(), "1 1 House.rsm\n1 2 house.rsm\n");
}

TEST_F(WorldLoadTest, RecordsAfterTheFirstEmptyNameAreIgnored) {
  RswFile file;
  file.objects = {Object("a.rsm"), Object(""), Object("c.rsm")};
  Load(file);
  EXPECT_EQ(world.instanceCount, 1);
  EXPECT_EQ(world.modelNames, (std::vector<std::string>{"a.rsm"}));
}

TEST_F(WorldLoadTest, UninterpretedBytesChangeNothing) {
  RswFile file;
  RswObject object = Object("sub\\tree.rsm", 5);
  object.rotation[1] = 90;
  object.scale[2] = 2;
  file.objects = {object};
  file.filler = 0xAB;
  Load(file);
  ASSERT_EQ(world.instanceCount, 1);
  EXPECT_EQ(world.modelNames[0], "sub\\tree.rsm");
  EXPECT_EQ(world.instances[0].position.x, 5);
  EXPECT_EQ(world.instances[0].position.y, 0);
  EXPECT_EQ(world.instances[0].rotation.y, 90);
  EXPECT_EQ(world.instances[0].scale.x, 1);
  EXPECT_EQ(world.instances[0].scale.z, 2);
}

TEST_F(WorldLoadTest, A40ByteNameWithoutNulIsKeptWhole) {
  std::string name(36, 'n');
  name += ".rsm";
  RswFile file;
  file.objects = {Object(name)};
  file.filler = 'x';
  Load(file);
  ASSERT_EQ(world.modelCount, 1);
  EXPECT_EQ(world.modelNames[0], name);
}

TEST_F(WorldLoadTest, MissingOrCutWorldFilesGiveWhatCanBeRead) {
  // A missing world is not shown as an empty one: no titles, and the caller is told.
  ReadResult missing;
  {
    ScopedCurrentDirectory current(work.Path());
    missing = LoadWorldScene(world, game.Path() + "\\", game.Path() + "\\data\\missing.rsw", SomeWindow(),
                             NoGlTextureMaker());
  }
  EXPECT_EQ(missing.status, ReadStatus::CantOpen);
  EXPECT_EQ(world.instanceCount, 0);
  EXPECT_TRUE(Fake().titles.empty());

  RswFile file;
  file.objects = {Object("a.rsm"), Object("b.rsm")};
  file.emptyRecordAtEnd = false;
  std::vector<uint8_t> bytes = MakeRsw(file);
  bytes.resize(bytes.size() - 10);  // the second record ends inside its last bytes
  game.Write("data/cut.rsw", bytes);
  {
    ScopedCurrentDirectory current(work.Path());
    LoadWorldScene(world, game.Path() + "\\", game.Path() + "\\data\\cut.rsw", SomeWindow(), NoGlTextureMaker());
  }
  EXPECT_EQ(world.instanceCount, 1);
  EXPECT_EQ(world.modelNames, (std::vector<std::string>{"a.rsm"}));
  EXPECT_EQ(Fake().titles.back(), "Morvic : Displaying");
}

TEST_F(WorldLoadTest, NamesThatLeaveTheGameFolderAreNotOpened) {
  // Each of these files exists where the name points, but a world never reaches outside its game folder.
  game.Write("data/escaped.rsm", EmptyModel());
  game.Write("outside.rsm", EmptyModel());
  RswFile file;
  file.objects = {Object("..\\escaped.rsm"), Object("..\\..\\outside.rsm"),
                  Object("\\" + game.Path().substr(1) + "\\outside.rsm"), Object("C:\\outside.rsm")};
  Load(file);
  EXPECT_EQ(world.modelCount, 4);
  for (uint8_t flag : world.loadedFlags) EXPECT_EQ(flag, 0);
  EXPECT_EQ(Log().substr(0, 2), "0 ");
}

TEST_F(WorldLoadTest, ModelsAndAGroundThatAreNotFilesWeReadAreNotLoadedAndSaidWhy) {
  AddModel("a.rsm");
  std::string garbage(1000, '\x5A');
  game.Write("data/model/b.rsm", garbage);
  std::string newer = EmptyModel();
  newer[4] = 2;
  newer[5] = 4;
  game.Write("data/model/c.rsm", newer);
  game.Write("data/test.gnd", EmptyModel());
  RswFile file;
  file.groundName = "test.gnd";
  file.objects = {Object("a.rsm"), Object("b.rsm"), Object("c.rsm"), Object("d.rsm")};
  game.Write("data/test.rsw", MakeRsw(file));
  TextureMessages messages;
  ScopedCurrentDirectory current(work.Path());
  ::testing::internal::CaptureStderr();
  LoadWorldScene(world, game.Path() + "\\", game.Path() + "\\data\\test.rsw", SomeWindow(), NoGlTextureMaker(),
                 nullptr, &messages);
  std::string errors = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(Log(), "1 1 a.rsm\n0 2 b.rsm\n0 3 c.rsm\n0 4 d.rsm\n");
  EXPECT_EQ(world.loadedFlags, (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(world.models[1].nodeCount, 0);
  EXPECT_EQ(world.models[2].readResult.status, ReadStatus::UnknownVersion);
  EXPECT_EQ(world.ground.readResult.status, ReadStatus::NotThisKind);
  EXPECT_EQ(world.ground.cells.size(), 0u);
  // The world is shown all the same; the ground's trouble goes to standard error,
  // why each model was left out to the scene's list of missing files.
  EXPECT_EQ(Fake().titles.back(), "Morvic : Displaying");
  EXPECT_EQ(errors, "Morvic: test.gnd is not a ground file: it does not begin with GRGN\n");
  std::vector<std::pair<std::string, std::string>> missing;
  for (const TextureMessages::MissingFile& note : messages.Missing())
    missing.emplace_back(note.kind + " " + note.fileName, note.reason);
  EXPECT_EQ(missing, (std::vector<std::pair<std::string, std::string>>{
                         {"model b.rsm", "not a model file: it does not begin with GRSM"},
                         {"model c.rsm", "a model file of version 2.4, which this viewer cannot read (it reads versions "
                                         "1.4, 1.5, 2.2 and 2.3)"},
                         {"model d.rsm", "not found"}}));
  EXPECT_EQ(messages.Asked("model"), 4u);
}

TEST_F(WorldLoadTest, ASecondLoadReplacesEverythingAndRewritesTheLog) {
  AddModel("a.rsm");
  RswFile first;
  first.objects = {Object("a.rsm"), Object("b.rsm")};
  Load(first);
  RswFile second;
  second.objects = {Object("a.rsm")};
  Load(second);
  EXPECT_EQ(world.instanceCount, 1);
  EXPECT_EQ(world.modelCount, 1);
  EXPECT_EQ(world.models.size(), 1u);
  EXPECT_EQ(Log(), "1 1 a.rsm\n");
}

}  // namespace
