// A world in an archive whose one model and one model texture are encrypted in
// a way we can't read, in the real viewer: one box for the scene naming both
// (standard error names them with it), then the scene is drawn without that
// model, and "sortie.txt" has 0 for it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gamedata/writers/GrfWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/HouseField.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::vector<uint8_t> Plain(int size, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < size * size; ++i) rgb.insert(rgb.end(), {r, g, b});
  return rgb;
}

GrfWriterEntry Locked(const std::string& name, std::vector<uint8_t> bytes) {
  GrfWriterEntry entry{name, std::move(bytes)};
  entry.tableFlags = 0x80;
  return entry;
}

void WriteArchive(const TempDir& game) {
  const std::vector<uint8_t> world =
      HousesOnAField("field.gnd", [](int i) { return i == 2 ? "town\\locked.rsm" : "town\\house.rsm"; });
  // The house's faces use its first texture; the second is only made.
  game.Write("data.grf", MakeGrf(0x300, {{"data\\field.rsw", world},
                                         {"data\\field.gnd", FieldGround("grass.bmp")},
                                         {"data\\texture\\grass.bmp", GrassPicture()},
                                         {"data\\texture\\wall.bmp", WallPicture()},
                                         Locked("data\\texture\\roof.bmp", MakeBmp24(8, 8, Plain(8, 0, 0, 200))),
                                         {"data\\model\\town\\house.rsm", HouseModel({"wall.bmp", "roof.bmp"})},
                                         Locked("data\\model\\town\\locked.rsm", HouseModel({"wall.bmp"}))})
                             .bytes);
}

TEST(EncryptedWorldTest, OneBoxNamesTheEncryptedFilesAndTheRestIsDrawn) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  WriteArchive(game);
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/field.rsw");
  Process viewer(x, BinPath("Morvic"), work.Path());

  Window box = x.FindWindow("Error", 30000);
  ASSERT_NE(box, 0u) << viewer.Output();
  const std::string archive = "GRF archive \"" + game.Path() + "/data.grf\"";
  const std::string said = viewer.Output();
  EXPECT_NE(said.find("Morvic: texture roof.bmp in " + archive + " is encrypted in a way Morvic cannot read"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("Morvic: model town\\locked.rsm in " + archive + " is encrypted in a way Morvic cannot read"),
            std::string::npos)
      << said;
  x.Focus(box);
  x.TapKey("Return");

  Window window = x.FindWindow("Morvic : Displaying", 30000);
  ASSERT_NE(window, 0u) << viewer.Output();
  EXPECT_EQ(work.Read("sortie.txt"), "1 1 town\\house.rsm\n0 2 town\\locked.rsm\n");
  Sleep(500);
  EXPECT_EQ(x.FindWindow("Error", 0), 0u) << "one box for the scene";

  // The ground and the four houses that were read are drawn.
  const FieldColours seen = CountFieldColours(x.Screenshot());
  EXPECT_GT(seen.grass, seen.pixels / 20);
  EXPECT_GT(seen.walls, seen.pixels / 500);

  x.Focus(window);
  x.KeyDown("Escape");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  x.KeyUp("Escape");
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
