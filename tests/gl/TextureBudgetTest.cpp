// Pictures whose headers claim 4096 x 4096 in a few bytes. A TGA cut short still
// decodes (to zeros), so it is charged as the texture it makes, and the budget
// stops those that don't fit without stopping the good ones after them; a JPEG
// that never decodes costs nothing at all.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/support/HeavyScenes.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "viewer/map/Ground.h"
#include "viewer/model/RsmModel.h"
#include "viewer/texture/TextureBudget.h"

namespace {

constexpr uint64_t MiB = 1024 * 1024;

GLint WidthOf(uint32_t texture) {
  GLint width = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  return width;
}

TEST(TextureBudgetInScene, ClaimsOf4096SquareStopWhereTheyDontFitAndLaterGoodTexturesAreMade) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  TempDir game;
  RsmFile file;
  RsmFileNode node;
  node.name = "main";
  for (int i = 0; i < 8; ++i) {
    const std::string name = "huge" + std::to_string(i) + ".tga";
    game.Write("data/texture/" + name, ClaimingTga(4096));
    file.textures.push_back(name);
    node.textureIndices.push_back(i);
  }
  std::vector<uint8_t> rgb(16 * 16 * 3, 90);
  game.Write("data/texture/good.bmp", MakeBmp24(16, 16, rgb));
  file.textures.push_back("good.bmp");
  node.textureIndices.push_back(8);
  AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  file.nodes = {node};
  game.Write("data/model/huge.rsm", MakeRsm(file));

  // Making one takes about 500 MiB and its texture keeps 160: room for two.
  auto budget = std::make_shared<TextureBudget>(700 * MiB);
  RsmModel model;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(model.Load(game.Path(), game.Path() + "\\data\\model\\huge.rsm", GlTextureMaker(budget)));
  const std::string messages = testing::internal::GetCapturedStderr();
  const std::string lines = testing::internal::GetCapturedStdout();

  EXPECT_EQ(budget->Spent(), 2 * TextureKeptBytes(4096, 4096) + TextureKeptBytes(16, 16));
  EXPECT_LE(budget->Spent(), budget->Limit());
  const std::string firstRefused = game.Path() + "\\data\\texture\\huge2.tga";
  EXPECT_EQ(budget->FirstRefused(), firstRefused);
  EXPECT_EQ(budget->Refused(), 6);
  EXPECT_NE(messages.find(firstRefused), std::string::npos) << messages;
  EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one message: " << messages;
  EXPECT_EQ(lines, "") << "no line per refused picture";

  ASSERT_EQ(model.glTextures.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(WidthOf(model.glTextures[i]), i < 2 ? 4096 : i < 8 ? 128 : 16);
  }
}

TEST(TextureBudgetInScene, WaterFramesThatNeverDecodeCostNothingAndTheGoodOnesAfterThemAreMade) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  TempDir game;
  // Two zones over a flat ground under water: type 0 with frames claiming 4096 x 4096, type 1 with good ones.
  GndFile file = FlatGnd(4, 2, {"bed.bmp"});
  file.minor = 9;
  file.waterColumns = 2;
  file.waterRows = 1;
  WaterSettings second = file.water;
  second.type = 1;
  file.waterZones = {file.water, second};
  const std::vector<uint8_t> lying = ClaimingJpeg(4096);
  const std::vector<uint8_t> good = MakeJpeg(8, 8, std::vector<uint8_t>(8 * 8 * 3, 200));
  for (int frame = 0; frame < 32; ++frame) {
    const std::string number = (frame < 10 ? "0" : "") + std::to_string(frame);
    game.Write("data/texture/\xEC\x9B\x8C\xED\x84\xB0/water0" + number + ".jpg", lying);
    game.Write("data/texture/\xEC\x9B\x8C\xED\x84\xB0/water1" + number + ".jpg", good);
  }
  const std::vector<uint8_t> bytes = WriteGnd(file);
  // Room for one claim's making at a time, never for 32 charged as claimed.
  auto budget = std::make_shared<TextureBudget>(600 * MiB);
  Ground ground;
  testing::internal::CaptureStderr();
  ground.LoadBytes(bytes.data(), bytes.size(), game.Path(), GlTextureMaker(budget));
  const std::string messages = testing::internal::GetCapturedStderr();

  EXPECT_EQ(budget->Refused(), 0) << messages;
  EXPECT_EQ(budget->Spent(), 32 * TextureKeptBytes(8, 8));
  for (int frame = 0; frame < 32; ++frame) {
    SCOPED_TRACE(frame);
    const double seconds = (frame + 0.5) * DefaultWaterTextureCycle / WaterTicksPerSecond;
    uint32_t texture = 0;
    bool made = true;
    ASSERT_TRUE(ground.waterSurface.PictureAt(0, 0, seconds, texture, made));
    EXPECT_FALSE(made) << "type 0";
    ASSERT_TRUE(ground.waterSurface.PictureAt(0, 3, seconds, texture, made));
    EXPECT_TRUE(made) << "type 1";
  }
}

}  // namespace
