// A world read through symbolic links: a ground, a model or a texture linked
// from inside the game folder to a place inside it reads as if it stood there;
// one linked out of the game folder reads as if it were missing, with the very
// same messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerState.h"

namespace fs = std::filesystem;

namespace {

enum class Placing { Present, Absent, LinkedInside, LinkedOutside };

struct Seen {
  std::string log, errors, output;
  std::vector<std::string> boxes;
};

// The file's bytes at name below the game folder, or stored elsewhere and linked from there.
void Place(const TempDir& game, const TempDir& elsewhere, const std::string& name, const std::vector<uint8_t>& bytes,
           Placing placing) {
  if (placing == Placing::Absent) return;
  if (placing == Placing::Present) return game.Write(name, bytes);
  const std::string stored = placing == Placing::LinkedInside ? game / "stored/file" : elsewhere / "file";
  fs::create_directories(fs::path(stored).parent_path());
  if (placing == Placing::LinkedInside) game.Write("stored/file", bytes);
  else elsewhere.Write("file", bytes);
  fs::create_directories(fs::path(game / name).parent_path());
  fs::create_symlink(stored, game / name);
}

// The viewer run on a world whose ground, model and picture stand where their case puts them.
Seen RunWorld(const std::string& which, Placing placing) {
  ResetFake();
  ResetViewerState();
  TempDir game, elsewhere, work;
  // A picture of no pixels: the TGA loader tells one it opened ("Invalid image size")
  // from one it could not find, and no GL is needed for either.
  Place(game, elsewhere, "data/texture/wall.tga", MakeTgaRaw(TgaHeader(), {}),
        which == "texture" ? placing : Placing::Present);
  Place(game, elsewhere, "data/field.gnd", WriteGnd(FlatGnd(2, 2, {"grass.bmp"})),
        which == "ground" ? placing : Placing::Present);
  RsmFile model;
  model.textures = {"wall.tga"};
  RsmFileNode node;
  node.name = "main";
  node.textureIndices = {0};
  AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  model.nodes = {node};
  Place(game, elsewhere, "data/model/house.rsm", MakeRsm(model), which == "model" ? placing : Placing::Present);
  RswFile world;
  world.groundName = "field.gnd";
  world.objects.push_back(RswObject{"house.rsm"});
  game.Write("data/field.rsw", MakeRsw(world));
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/field.rsw");

  Fake().onIdle = [](int) { FakeKey(Vk::Escape); };
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  {
    ScopedCurrentDirectory current(work.Path());
    RunViewer();
  }
  Seen seen;
  seen.output = ::testing::internal::GetCapturedStdout();
  seen.errors = ::testing::internal::GetCapturedStderr();
  seen.log = work.Read("sortie.txt");
  for (const FakeMessageBox& box : Fake().messageBoxes) seen.boxes.push_back(box.text);
  // Paths name this run's folders.
  for (std::string* text : {&seen.output, &seen.errors})
    for (size_t at; (at = text->find(game.Path())) != std::string::npos;) text->replace(at, game.Path().size(), "<game>");
  return seen;
}

class GameFolderLinksTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GameFolderLinksTest, ALinkInsideReadsAsTheFileALinkOutAsNoFile) {
  const Seen present = RunWorld(GetParam(), Placing::Present);
  const Seen absent = RunWorld(GetParam(), Placing::Absent);
  // The two runs told apart: the case shows the difference it is about.
  EXPECT_NE(present.log + present.errors + present.output, absent.log + absent.errors + absent.output);

  const Seen inside = RunWorld(GetParam(), Placing::LinkedInside);
  EXPECT_EQ(inside.log, present.log);
  EXPECT_EQ(inside.errors, present.errors);
  EXPECT_EQ(inside.output, present.output);
  EXPECT_EQ(inside.boxes, present.boxes);

  const Seen outside = RunWorld(GetParam(), Placing::LinkedOutside);
  EXPECT_EQ(outside.log, absent.log);
  EXPECT_EQ(outside.errors, absent.errors);
  EXPECT_EQ(outside.output, absent.output);
  EXPECT_EQ(outside.boxes, absent.boxes);
}

INSTANTIATE_TEST_SUITE_P(Files, GameFolderLinksTest, ::testing::Values("ground", "model", "texture"),
                         [](const ::testing::TestParamInfo<const char*>& c) { return std::string(c.param); });

}  // namespace
