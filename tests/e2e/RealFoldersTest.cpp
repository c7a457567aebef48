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
#include "tests/support/HouseField.h"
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

// The game folder below root ("" for the folder itself).
void WriteWorld(const TempDir& dir, const std::string& root) {
  dir.Write(root + "data/texture/" + FieldFloorLatin1 + "/Grass.BMP", GrassPicture());
  dir.Write(root + "data/texture/" + OtherVillagesUtf8 + "/wall.bmp", WallPicture());
  dir.Write(root + "data/Field.gnd", FieldGround(FieldFloorCp949 + "\\grass.bmp"));
  const std::vector<uint8_t> house = HouseModel({OtherVillagesCp949 + "\\WALL.BMP"});
  dir.Write(root + "data/model/" + VillageCp949 + "/House.rsm", house);
  dir.Write(root + "data/model/Town/tower.rsm", house);
  dir.Write(root + "data/field.rsw", HousesOnAField("FIELD.GND", [](int i) {
              return i % 2 == 0 ? VillageCp949 + "\\house.rsm" : std::string("town\\TOWER.RSM");
            }));
}

// Waits for the world to be shown, checks the log and that the textures were
// found (the fallback texture has neither colour), then ends the viewer.
void ExpectWorldShown(const XServer& x, Process& viewer, const TempDir& work) {
  Window window = x.FindWindow("Morvic : Displaying", 30000);
  ASSERT_NE(window, 0u) << viewer.Output();
  EXPECT_EQ(work.Read("sortie.txt"), ExpectedLog);

  Sleep(500);
  std::vector<uint8_t> picture = x.Screenshot();
  const FieldColours seen = CountFieldColours(picture);
  EXPECT_GT(seen.grass, seen.pixels / 20) << "the ground texture in the mojibake folder";
  EXPECT_GT(seen.walls, seen.pixels / 500) << "the wall texture in the UTF-8 Korean folder";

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
