// Escape or the close box during a scene's load: the load stops at its next
// file or step, nothing of it is drawn or logged and the viewer ends with 0.
// The scripted clock moves on at every reading, so each poll of the load looks
// at the window's messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerState.h"

namespace {

constexpr int ModelCount = 6;

void PressEscape() { FakeKey(Vk::Escape); }
void TapEscape() {
  FakeKey(Vk::Escape);
  FakeKey(Vk::Escape, false);
}
void CloseTheWindow() {
  WindowMessage close;
  close.kind = MessageKind::Close;
  Fake().queue.push_back(close);
}

int Count(const std::vector<std::string>& titles, const std::string& title) {
  return static_cast<int>(std::count(titles.begin(), titles.end(), title));
}

std::string ModelTitle(int k) {
  return "Morvic : Loading Models (" + std::to_string(k) + "\\" + std::to_string(ModelCount) + ") : m" +
         std::to_string(k) + ".rsm";
}

class LeavingTheLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
    Fake().millisecondsPerReading = 25;
    game.Write("data/field.gnd", WriteGnd(FlatGnd(64, 64, {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})));
    RswFile world;
    world.groundName = "field.gnd";
    for (int k = 1; k <= ModelCount; ++k) {
      RsmFile model;
      model.textures = {"wall.bmp"};
      RsmFileNode node;
      node.name = "main";
      node.textureIndices = {0};
      AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
      model.nodes = {node};
      game.Write("data/model/m" + std::to_string(k) + ".rsm", MakeRsm(model));
      world.objects.push_back(RswObject{"m" + std::to_string(k) + ".rsm"});
    }
    game.Write("data/field.rsw", MakeRsw(world));
    work.Write("sortie.txt", std::string("an earlier load's"));
  }

  // Runs the viewer on a file of the game folder; each step acts once, in turn, on
  // the first idle moment it is ready for (its test true), and Escape ends the run
  // after the last.
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  int Run(const std::string& file, std::vector<Step> steps) {
    WriteArgumentFile(work, game.Path() + "/", game.Path() + "/" + file);
    size_t next = 0;
    Fake().onIdle = [&](int) {
      if (next < steps.size() && steps[next].ready()) steps[next++].act();
      else if (next == steps.size()) PressEscape(), ++next;
    };
    ScopedCurrentDirectory current(work.Path());
    return RunViewer();
  }
  static std::function<bool()> Titled(const std::string& title) {
    return [title] { return !Fake().titles.empty() && Fake().titles.back() == title; };
  }

  TempDir game, work;
};

TEST_F(LeavingTheLoadTest, EscapeOrTheCloseBoxBetweenTheModelsEndsTheViewer) {
  for (const auto& leave : {PressEscape, TapEscape, CloseTheWindow}) {
    SetUp();
    EXPECT_EQ(Run("data/field.rsw", {{Titled(ModelTitle(2)), leave}, {[] { return false; }, [] {}}}), 0);
    const std::vector<std::string>& titles = Fake().titles;
    // Seen at the next model's poll: the one after it is never read.
    EXPECT_EQ(Count(titles, ModelTitle(3)), 1);
    EXPECT_EQ(Count(titles, ModelTitle(4)), 0);
    EXPECT_EQ(Count(titles, "Morvic : Displaying"), 0);
    EXPECT_EQ(Fake().swaps, 0);
    EXPECT_TRUE(Fake().messageBoxes.empty());
    EXPECT_FALSE(Fake().windowOpen);
    EXPECT_EQ(work.Read("sortie.txt"), "an earlier load's");
    EXPECT_TRUE(viewer.scene.world.models.empty());
  }
}

TEST_F(LeavingTheLoadTest, TheReadingAfterF1CanBeLeftToo) {
  bool secondWindow = false;
  EXPECT_EQ(Run("data/field.rsw", {{Titled("Morvic : Displaying"), [] { FakeKey(Vk::F1); }},
                                   {[&] { return (secondWindow = Fake().windows.size() == 2) && Titled(ModelTitle(2))(); },
                                    CloseTheWindow},
                                   {[] { return false; }, [] {}}}),
            0);
  EXPECT_TRUE(secondWindow);
  EXPECT_EQ(Count(Fake().titles, "Morvic : Displaying"), 1);
  EXPECT_TRUE(Fake().messageBoxes.empty());
  EXPECT_FALSE(Fake().windowOpen);
}

TEST_F(LeavingTheLoadTest, OtherKeysWaitForTheLoop) {
  EXPECT_EQ(Run("data/field.rsw", {{Titled(ModelTitle(2)),
                                    [] {
                                      FakeKey(Vk::F2);
                                      FakeKey(Vk::F2, false);
                                    }},
                                   {Titled("Morvic : Displaying"), [] {}}}),
            0);
  EXPECT_EQ(Count(Fake().titles, ModelTitle(ModelCount)), 1);
  EXPECT_EQ(Count(Fake().titles, "Morvic : Displaying"), 1);
  EXPECT_FALSE(viewer.fogOn);  // the tap during the load, answered by the loop
  EXPECT_EQ(work.Read("sortie.txt").substr(0, 9), "1 1 m1.rs");
}

TEST_F(LeavingTheLoadTest, AGroundsLoadCanBeLeft) {
  int polls = 0;
  // Past the textures: in the rows of cells the drawing's quads are made from.
  EXPECT_EQ(Run("data/field.gnd", {{[&] { return ++polls == 10; }, CloseTheWindow}, {[] { return false; }, [] {}}}), 0);
  EXPECT_EQ(Fake().swaps, 0);
  EXPECT_TRUE(Fake().messageBoxes.empty());
  EXPECT_FALSE(Fake().windowOpen);
  EXPECT_TRUE(viewer.scene.ground.cells.empty());
}

}  // namespace
