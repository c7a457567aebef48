// A game folder as it lands on a Linux disk: the world names its ground, models
// and textures in another letter case and in CP949, while extraction left the
// Korean folders as raw bytes, as UTF-8 Korean and as Latin-1 mojibake. The real
// viewer finds them all, and finds a game installed in a Wine prefix by its
// Windows path.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/ArgumentFileWriter.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Korean folder names: as the game's files hold them (CP949), and as found on disk.
const std::string FieldFloorCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";  // "필드바닥"
const std::string FieldFloorLatin1 = "ÇÊµå¹Ù´Ú";
const std::string OtherVillagesCp949 = "\xB1\xE2\xC5\xB8\xB8\xB6\xC0\xBB";  // "기타마을"
const std::string OtherVillagesUtf8 = "기타마을";
const std::string VillageCp949 = "\xB8\xB6\xC0\xBB";  // "마을", left as raw bytes

const std::string ExpectedLog = "1 1 " + VillageCp949 + "\\house.rsm\n1 2 town\\TOWER.RSM\n";

std::vector<uint8_t> Plain(int size, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < size * size; ++i) rgb.insert(rgb.end(), {r, g, b});
  return rgb;
}

// The game folder below root ("" for the folder itself).
void WriteWorld(const TempDir& dir, const std::string& root) {
  dir.Write(root + "data/texture/" + FieldFloorLatin1 + "/Grass.BMP", MakeBmp24(8, 8, Plain(8, 60, 150, 60)));
  dir.Write(root + "data/texture/" + OtherVillagesUtf8 + "/wall.bmp", MakeBmp24(8, 8, Plain(8, 170, 90, 40)));
  dir.Write(root + "data/Field.gnd", WriteGnd(FlatGnd(40, 40, {FieldFloorCp949 + "\\grass.bmp"})));

  RsmFile house;
  house.textures = {OtherVillagesCp949 + "\\WALL.BMP"};
  RsmFileNode node;
  node.name = "house";
  node.textureIndices = {0};
  AddBox(node, {-10, 0, -10}, {10, 30, 10});
  house.nodes = {node};
  dir.Write(root + "data/model/" + VillageCp949 + "/House.rsm", MakeRsm(house));
  dir.Write(root + "data/model/Town/tower.rsm", MakeRsm(house));

  RswFile world;
  world.groundName = "FIELD.GND";
  for (int i = 0; i < 5; ++i) {
    RswObject object;
    object.modelName = i % 2 == 0 ? VillageCp949 + "\\house.rsm" : "town\\TOWER.RSM";
    object.position[0] = -80.0f + 40.0f * i;
    object.position[2] = 120;
    world.objects.push_back(object);
  }
  dir.Write(root + "data/field.rsw", MakeRsw(world));
}

// Waits for the world to be shown, checks the log and that the textures were
// found (the fallback texture has neither colour), then ends the viewer.
void ExpectWorldShown(const XServer& x, Process& viewer, const TempDir& work) {
  Window window = x.FindWindow("Morvic : Displaying", 30000);
  ASSERT_NE(window, 0u) << viewer.Output();
  EXPECT_EQ(work.Read("sortie.txt"), ExpectedLog);

  Sleep(500);
  std::vector<uint8_t> picture = x.Screenshot();
  size_t green = 0, brown = 0;
  for (size_t i = 0; i < picture.size(); i += 3) {
    int r = picture[i], g = picture[i + 1], b = picture[i + 2];
    green += g > r + 30 && g > b + 30;
    brown += r > g + 30 && g > b + 10;
  }
  size_t pixels = picture.size() / 3;
  EXPECT_GT(green, pixels / 20) << "the ground texture in the mojibake folder";
  EXPECT_GT(brown, pixels / 500) << "the wall texture in the UTF-8 Korean folder";

  x.Focus(window);
  x.KeyDown("Escape");
  int exitCode = -1;
  ASSERT_TRUE(viewer.Wait(20000, exitCode)) << viewer.Output();
  x.KeyUp("Escape");
  EXPECT_EQ(exitCode, 0);
}

TEST(RealFoldersTest, NamesInOtherCaseAndCp949FindEveryModelAndTexture) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir game, work;
  WriteWorld(game, "");
  WriteArgumentFile(work, game.Path(), game.Path() + "\\DATA\\Field.RSW");
  Process viewer(x, BinPath("Morvic"), work.Path());
  ExpectWorldShown(x, viewer, work);
}

TEST(RealFoldersTest, AGameInAWinePrefixOpensByItsWindowsPath) {
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir prefix, work;
  WriteWorld(prefix, "drive_c/Program Files/Gravity/RagnarokOnline/");
  std::filesystem::create_directories(prefix / "dosdevices");
  std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
  const std::string folder = "C:\\Program Files\\Gravity\\RagnarokOnline";
  WriteArgumentFile(work, folder, folder + "\\data\\field.rsw");
  Process viewer(x, BinPath("Morvic"), work.Path(), {"WINEPREFIX=" + prefix.Path()});
  ExpectWorldShown(x, viewer, work);
}

}  // namespace
