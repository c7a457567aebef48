// A scene read from an archive some of whose entries are encrypted in a way we
// can't read: what can be read is shown, an encrypted model is not loaded
// ("sortie.txt" has 0 for it), and one box names every such file with its
// archive, as standard error does. The file torlund.arg names, when encrypted,
// gets the one start box with that reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/GrfWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/platform/fake/FakePlatform.h"
#include "viewer/shell/Viewer.h"
#include "viewer/shell/ViewerState.h"

namespace {

const std::string RoofCp949 = "\xC1\xF6\xBA\xD8";  // "지붕"

std::vector<uint8_t> HouseModel(const std::vector<std::string>& textures) {
  RsmFile house;
  house.textures = textures;
  RsmFileNode node;
  node.name = "house";
  for (size_t t = 0; t < textures.size(); ++t) node.textureIndices.push_back(static_cast<int32_t>(t));
  AddBox(node, {0, 0, 0}, {1, 1, 1});
  house.nodes = {node};
  return MakeRsm(house);
}

// An entry whose flags name the newer encryption.
GrfWriterEntry Locked(const std::string& name, std::vector<uint8_t> bytes) {
  GrfWriterEntry entry{name, std::move(bytes)};
  entry.tableFlags = 0x80;
  return entry;
}

class EncryptedSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    ResetViewerState();
  }

  // Runs the viewer on the file below the game folder; Escape on the first idle pass.
  int Run(const std::string& file, const std::vector<GrfWriterEntry>& archive) {
    game.Write("data.grf", MakeGrf(0x300, archive).bytes);
    WriteArgumentFile(work, game.Path() + "/", game.Path() + "/" + file);
    Fake().onIdle = [](int) { FakeKey(Vk::Escape); };
    ::testing::internal::CaptureStderr();
    int exitCode = -1;
    {
      ScopedCurrentDirectory current(work.Path());
      exitCode = RunViewer();
    }
    errors = ::testing::internal::GetCapturedStderr();
    return exitCode;
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const FakeMessageBox& box : Fake().messageBoxes) texts.push_back(box.caption + ": " + box.text);
    return texts;
  }

  std::string Archive() const { return "GRF archive \"" + game.Path() + "/data.grf\""; }

  TempDir game, work;
  std::string errors;
};

}  // namespace

TEST_F(EncryptedSceneTest, AWorldsEncryptedModelAndTextureAreNamedInOneBox) {
  RswFile world;
  world.groundName = "field.gnd";
  world.objects = {RswObject{"house.rsm"}, RswObject{"locked.rsm"}, RswObject{"house.rsm"}};
  int exitCode = Run("data/field.rsw",
                     {{"data\\field.rsw", MakeRsw(world)},
                      {"data\\field.gnd", WriteGnd(FlatGnd(2, 2, {"grass.bmp"}))},
                      {"data\\model\\house.rsm", HouseModel({RoofCp949 + ".bmp", "wall.bmp"})},
                      Locked("data\\model\\locked.rsm", HouseModel({})),
                      // No picture is decoded: this platform has no GL to take it.
                      Locked("data\\texture\\" + RoofCp949 + ".bmp", {'B', 'M'})});

  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(Fake().titles.back(), "Morvic : Displaying");
  EXPECT_EQ(work.Read("sortie.txt"), "1 1 house.rsm\n0 2 locked.rsm\n");
  EXPECT_EQ(viewer.scene.world.loadedFlags, (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(viewer.scene.world.ground.width, 2);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error: Encrypted in a way Morvic cannot read:\ntexture 지붕.bmp (" +
                                                  Archive() + ")\nmodel locked.rsm (" + Archive() + ")"}));
  for (const std::string& line : {"Morvic: model locked.rsm in " + Archive() + " is encrypted in a way Morvic cannot read",
                                  "Morvic: texture 지붕.bmp in " + Archive() + " is encrypted in a way Morvic cannot read"})
    EXPECT_NE(errors.find(line + "\n"), std::string::npos) << errors;
}

TEST_F(EncryptedSceneTest, PastThreeFilesTheBoxCountsTheRest) {
  RswFile world;
  world.groundName = "field.gnd";
  std::vector<GrfWriterEntry> archive = {{"data\\field.gnd", WriteGnd(FlatGnd(2, 2, {}))}};
  for (const char* name : {"a.rsm", "b.rsm", "c.rsm", "d.rsm", "e.rsm"}) {
    world.objects.push_back(RswObject{name});
    archive.push_back(Locked(std::string("data\\model\\") + name, HouseModel({})));
  }
  archive.push_back({"data\\field.rsw", MakeRsw(world)});
  EXPECT_EQ(Run("data/field.rsw", archive), 0);
  ASSERT_EQ(Fake().messageBoxes.size(), 1u);
  const std::string& text = Fake().messageBoxes[0].text;
  EXPECT_NE(text.find("model c.rsm"), std::string::npos) << text;
  EXPECT_EQ(text.find("model d.rsm"), std::string::npos) << text;
  EXPECT_NE(text.find("\nand 2 more; the full list is on standard error"), std::string::npos) << text;
  EXPECT_NE(errors.find("Morvic: model e.rsm in " + Archive()), std::string::npos) << errors;
}

TEST_F(EncryptedSceneTest, AnEncryptedFileToShowGetsTheStartBoxWithThatReason) {
  struct Case {
    std::string file;  // below data, as torlund.arg names it
    std::vector<uint8_t> bytes;
    std::string shown;  // in the box
  } cases[] = {
      {"field.rsw", MakeRsw(RswFile()), "field.rsw"},
      {"field.gnd", WriteGnd(FlatGnd(2, 2, {})), "field.gnd"},
      {"model/house.rsm", HouseModel({}), "house.rsm"},
      {"model/" + RoofCp949 + ".rsm", HouseModel({}), "지붕.rsm"},  // named by its CP949 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ResetFake();
    ResetViewerState();
    std::string name = "data\\" + c.file;
    std::replace(name.begin(), name.end(), '/', '\\');
    EXPECT_EQ(Run("data/" + c.file, {Locked(name, c.bytes)}), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error: " + c.shown + " in " + Archive() +
                                                    " is encrypted in a way Morvic cannot read"}));
    EXPECT_TRUE(std::find(Fake().titles.begin(), Fake().titles.end(), "Morvic : Displaying") == Fake().titles.end());
  }
}
