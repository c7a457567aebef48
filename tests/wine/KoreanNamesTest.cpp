// A world whose ground, models and textures the game's files name in CP949
// Korean, installed on the Windows drive C: of the Wine prefix (where Wine keeps
// names in Unicode, as Windows does): the Windows viewer finds every one of them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/wine/WineHarness.h"

namespace {

namespace fs = std::filesystem;

// "필드바닥" (field floor), "잔디" (grass), "프론테라" (a town), "지붕" (roof), "집" (house), "탑" (tower).
const std::string FieldFloor = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA", Grass = "\xC0\xDC\xB5\xF0";
const std::string Prontera = "\xC7\xC1\xB7\xD0\xC5\xD7\xB6\xF3", Roof = "\xC1\xF6\xBA\xD8";
const std::string House = "\xC1\xFD", Tower = "\xC5\xBE";

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A folder on the prefix's drive C:, removed afterwards.
class DriveCFolder {
 public:
  DriveCFolder() {
    std::random_device random;
    name = "morvic-test-" + std::to_string(random());
    fs::create_directories(fs::u8path(WineDriveC() + "/" + name));
  }
  ~DriveCFolder() {
    std::error_code ignored;
    fs::remove_all(fs::u8path(Linux()), ignored);
  }
  std::string Linux() const { return WineDriveC() + "/" + name; }
  std::string Windows() const { return "C:\\" + name; }

 private:
  std::string name;
};

// Names on the Linux side of drive C: are the UTF-8 text Wine shows Windows programs.
void Write(const std::string& folder, const std::string& relative, const std::vector<uint8_t>& bytes) {
  fs::path path = fs::u8path(folder) / fs::u8path(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Solid(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 64; ++i) rgb.insert(rgb.end(), {r, g, b});
  return MakeBmp24(8, 8, rgb);
}

// A red ground and two blue boxes ahead of the starting camera, every name Korean.
void WriteKoreanWorld(const std::string& game) {
  Write(game, "data/texture/필드바닥/잔디.bmp", Solid(220, 30, 30));
  Write(game, "data/texture/프론테라/지붕.bmp", Solid(30, 40, 220));
  Write(game, "data/프론테라.gnd", WriteGnd(FlatGnd(40, 40, {FieldFloor + "\\" + Grass + ".bmp"})));
  RswFile world;
  world.groundName = Prontera + ".gnd";
  const std::pair<std::string, const char*> models[] = {{House, "집"}, {Tower, "탑"}};
  float x = -40;
  for (const auto& [cp949, utf8] : models) {
    RsmFile model;
    model.textures = {Prontera + "\\" + Roof + ".bmp"};
    RsmFileNode node;
    node.name = "box";
    node.textureIndices = {0};
    const float half = cp949 == House ? 15 : 30;
    AddBox(node, {-15, -half, -15}, {15, half, 15});
    model.nodes = {node};
    Write(game, "data/model/프론테라/" + std::string(utf8) + ".rsm", MakeRsm(model));
    RswObject object;
    object.modelName = Prontera + "\\" + cp949 + ".rsm";
    object.position[0] = x;
    object.position[2] = 220;
    x += 80;
    world.objects.push_back(object);
  }
  Write(game, "data/프론테라.rsw", MakeRsw(world));
}

// Share of pixels of one clear hue: the texture made from that picture is on screen.
double HueShare(const std::vector<uint8_t>& rgb, int channel) {
  size_t count = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    const int value = rgb[i + channel];
    bool clear = true;
    for (int other = 0; other < 3; ++other)
      if (other != channel && value < rgb[i + other] + 60) clear = false;
    count += clear;
  }
  return static_cast<double>(count) / static_cast<double>(rgb.size() / 3);
}

TEST(KoreanNamesTest, AWorldOnDriveCLoadsEveryModelAndTexture) {
  SKIP_WITHOUT_WINDOWS_PROGRAMS();
  XServer x(1024, 768);
  ASSERT_TRUE(x.Ready());
  DriveCFolder drive;
  // The game folder has a Korean name of its own, written in UTF-8 as the launcher
  // writes what the system's code page can't hold; the world's name is the game's CP949.
  const std::string game = drive.Linux() + "/라그나로크";
  WriteKoreanWorld(game);
  TempDir work;
  const std::string gameFolder = drive.Windows() + "\\라그나로크\\";
  work.Write("torlund.arg", gameFolder + "\r\n" + gameFolder + "data\\" + Prontera + ".rsw\r\n");
  fs::copy_file(WindowsBinDir() + "/blank.bmp", work / "blank.bmp");

  WineProcess viewer(x, WindowsBinDir() + "/Morvic.exe", work.Path());
  const Window window = x.FindWindow("Morvic : Displaying", 90000);
  ASSERT_NE(window, 0u) << viewer.Output();
  // Every model read: the log names each with a 1, in the world file's bytes, as a
  // Windows text file.
  EXPECT_EQ(work.Read("sortie.txt"), "1 1 " + Prontera + "\\" + House + ".rsm\r\n1 2 " + Prontera + "\\" + Tower +
                                         ".rsm\r\n");
  Sleep(1500);
  EXPECT_EQ(x.FindWindow("Error", 0), 0u) << "a message box";

  // Both textures drawn: a missing one would have been blank.bmp, white.
  int left = 0, top = 0;
  ASSERT_TRUE(FindClientArea(x, window, 800, 600, left, top));
  const std::vector<uint8_t> shot = CropPicture(x.Screenshot(), x.Width(), left, top, 800, 600);
  const double red = HueShare(shot, 0), blue = HueShare(shot, 2);
  EXPECT_GT(red, 0.05) << "the ground's texture " << FieldFloor << "\\" << Grass << ".bmp";
  EXPECT_GT(blue, 0.02) << "the models' texture " << Prontera << "\\" << Roof << ".bmp";
  if (red <= 0.05 || blue <= 0.02) {
    const std::string saved = (fs::temp_directory_path() / "wine-korean-world.png").string();
    XServer::SavePng(shot, 800, 600, saved);
    ADD_FAILURE() << "the screenshot is " << saved;
  }
}

}  // namespace
