// The drawing budget of a scene, without GL: its size on a machine, and what the
// preparation of a world makes within it. Static instances are taken in the
// world's order as long as their faces fit, the ground's quads and water only
// when they fit, and whatever was left out is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/HeavyScenes.h"
#include "tests/support/TempDir.h"
#include "viewer/map/World.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/ViewerFrame.h"
#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerState.h"

namespace {

constexpr uint64_t MiB = 1024 * 1024;

TEST(DrawingBudget, IsAGibibyteOrAQuarterOfAMachineWithLess) {
  struct Case {
    uint64_t machine, budget;
  };
  const Case cases[] = {{0, 1024 * MiB}, {512 * MiB, 128 * MiB}, {2048 * MiB, 512 * MiB},
                        {4096 * MiB, 1024 * MiB}, {64 * 1024 * MiB, 1024 * MiB}};
  for (const Case& c : cases) EXPECT_EQ(DrawingBudgetFor(c.machine), c.budget) << c.machine;

  // The viewer asks the system once, at its first scene.
  ResetFake();
  ResetViewerState();
  Fake().physicalMemory = 2048 * MiB;
  EXPECT_EQ(NewSceneBudget()->Limit(), 512 * MiB);
  Fake().physicalMemory = 64 * 1024 * MiB;
  EXPECT_EQ(NewSceneBudget()->Limit(), 512 * MiB);
  ResetViewerState();
}

TEST(DrawingBudget, TellsOnceReachedAndStillTakesWhatFitsAfter) {
  DrawingBudget budget(4 * MiB);
  EXPECT_TRUE(budget.Take(3 * MiB));
  EXPECT_EQ(budget.Notice(), "");
  EXPECT_FALSE(budget.Take(2 * MiB));
  EXPECT_TRUE(budget.Take(MiB));
  budget.Give(2 * MiB);
  EXPECT_EQ(budget.Spent(), 2 * MiB);
  EXPECT_EQ(budget.Peak(), 4 * MiB);
  EXPECT_EQ(budget.Notice(),
            "The scene needs more than the 4 MiB of memory set aside for drawing it: the rest is drawn more slowly");
}

class WorldPreparation : public ::testing::Test {
 protected:
  // count placements of a model of 300 faces in rows over a flat ground.
  void WriteWorld(int count, float spacing = 30) {
    game.Write("data/model/grid.rsm", MakeRsm(GridModel(300, "grid.bmp")));
    game.Write("data/flat.gnd", WriteGnd(FlatGnd(64, 64, {"grid.bmp"})));
    RswFile file;
    file.groundName = "flat.gnd";
    for (int i = 0; i < count; ++i) {
      RswObject object;
      object.modelName = "grid.rsm";
      object.position[0] = static_cast<float>(i % 8) * spacing - 100;
      object.position[2] = static_cast<float>(i / 8) * spacing - 100;
      file.objects.push_back(object);
    }
    game.Write("data/world.rsw", MakeRsw(file));
  }

  std::shared_ptr<DrawingBudget> Prepare(uint64_t limit) {
    auto budget = std::make_shared<DrawingBudget>(limit);
    world.Load(game.Path(), game.Path() + "\\data\\world.rsw", nullptr, NoGlTextureMaker(), nullptr, budget);
    world.PrepareDrawingWithoutGl();
    return budget;
  }

  TempDir game;
  World world;
};

TEST_F(WorldPreparation, StaticInstancesAreTakenInTheWorldsOrderAsLongAsTheirFacesFit) {
  WriteWorld(40);
  const uint64_t corners = 300 * 3;
  // What everything takes at its peak, with room for all of it.
  const uint64_t all = Prepare(SceneDrawingBudget)->Peak();
  ASSERT_EQ(world.staticBatches.StaticCount(), 40u);
  ASSERT_EQ(world.staticBatches.CornerCount(), 40 * corners);

  struct Case {
    const char* name;
    uint64_t limit;
    size_t fewest, most;  // static instances
  };
  const Case cases[] = {
      {"room for all", all, 40, 40},
      {"room for about half", all / 2, 5, 35},
      {"room for the ground alone", all / 8, 0, 10},
      {"room for nothing", 1024, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<DrawingBudget> budget = Prepare(c.limit);
    const size_t statics = world.staticBatches.StaticCount();
    EXPECT_GE(statics, c.fewest);
    EXPECT_LE(statics, c.most);
    EXPECT_EQ(world.staticBatches.CornerCount(), statics * corners);
    for (size_t i = 0; i < world.instances.size(); ++i) EXPECT_EQ(world.staticBatches.IsStatic(i), i < statics) << i;
    EXPECT_LE(budget->Peak(), budget->Limit());
    EXPECT_EQ(budget->Reached(), statics < 40 || world.ground.QuadsRefused());
    EXPECT_EQ(world.DrawingNotice().empty(), !budget->Reached());
  }
  Prepare(1024);
  EXPECT_TRUE(world.ground.QuadsRefused());
}

// Boxes far apart put their tile's column past any integer before it is clamped.
TEST_F(WorldPreparation, InstancesFarApartStillLieInTiles) {
  WriteWorld(16, 4e36f);
  Prepare(SceneDrawingBudget);
  ASSERT_EQ(world.staticBatches.StaticCount(), 16u);
  for (size_t i = 0; i < world.instances.size(); ++i) {
    EXPECT_GE(world.staticBatches.TileOf(i), 0) << i;
    EXPECT_LT(static_cast<size_t>(world.staticBatches.TileOf(i)), world.staticBatches.TileCount()) << i;
  }
}

TEST_F(WorldPreparation, WaterPastTheBudgetLeavesTheGroundWithoutIt) {
  GndFile ground = FlatGnd(64, 64, {"grid.bmp"});
  ground.minor = 9;
  ground.waterZones = {ground.water};
  const std::vector<uint8_t> bytes = WriteGnd(ground);
  for (uint64_t limit : {SceneDrawingBudget, uint64_t{64 * 1024}}) {
    auto budget = std::make_shared<DrawingBudget>(limit);
    Ground loaded;
    loaded.LoadBytes(bytes.data(), bytes.size(), game.Path(), NoGlTextureMaker(), budget);
    EXPECT_EQ(loaded.waterSurface.CellCount(), limit == SceneDrawingBudget ? 64 * 64 : 0);
    EXPECT_EQ(budget->Reached(), limit != SceneDrawingBudget);
  }
}

}  // namespace

// The viewer draws a world past its budget and says so over the picture, as on standard error.
TEST_F(WorldPreparation, ThePastBudgetNoticeJoinsTheNoticeOverThePicture) {
  WriteWorld(40);
  TempDir work;
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/world.rsw");
  for (uint64_t limit : {SceneDrawingBudget, uint64_t{64 * 1024}}) {
    SCOPED_TRACE(limit);
    ResetFake();
    ResetViewerState();
    viewer.drawingBudgetLimit = limit;
    std::vector<std::string> shown;
    Fake().onIdle = [&](int pass) {
      if (pass == 0) shown = viewer.notice.lines;
      FakeKey(Vk::Escape);
    };
    ScopedCurrentDirectory current(work.Path());
    EXPECT_EQ(RunViewer(), 0);
    const bool told = std::any_of(shown.begin(), shown.end(), [](const std::string& line) {
      return line.find("of memory set aside for drawing it") != std::string::npos;
    });
    EXPECT_EQ(told, limit != SceneDrawingBudget);
  }
  ResetViewerState();
}
