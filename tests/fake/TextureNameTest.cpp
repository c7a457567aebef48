// Texture creation opens no file by a name that would leave the game folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/writers/ImageWriters.h"
#include "tests/support/TempDir.h"
#include "viewer/texture/CreateTexture.h"

namespace {

std::string Windows(const TempDir& dir, const std::string& rest) { return dir.Path() + "\\" + rest; }

class TextureNameTest : public ::testing::Test {
 protected:
  TempDir game;
};

TEST_F(TextureNameTest, TextureCreationRefusesNamesThatLeaveTheGameFolder) {
  // The TGA loader reports every file it can't use. These pictures have a size of
  // 0, so one that is opened is refused for its size; a refused name is not found.
  TgaHeader header;
  const std::vector<uint8_t> emptyPicture = MakeTgaRaw(header, {});
  game.Write("escaped.tga", emptyPicture);
  game.Write("data/texture/Effect/Glow.tga", emptyPicture);
  const std::string gameFolder = Windows(game, "");
  struct Case {
    std::string name;
    const char* report;
  };
  const std::vector<Case> cases = {
      {"effect\\GLOW.TGA", "Invalid image size"},
      {"..\\..\\escaped.tga", "File not found"},
      {"\\" + game.Path().substr(1) + "\\escaped.tga", "File not found"},
      {"C:\\escaped.tga", "File not found"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStdout();
    bool alphaBlend = false;
    EXPECT_TRUE(CreateTexture(gameFolder.c_str(), c.name.c_str(), 1, &alphaBlend));
    std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(report.substr(0, report.find(" - ")), c.report) << c.name;
  }
}

}  // namespace
