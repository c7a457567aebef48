// A model naming textures whose headers claim huge pictures in a few bytes: the
// scene's textures stop at its budget, counted before anything is decoded, and
// the rest are made as missing ones, the first of them named once.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/gl/TextureReadback.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "viewer/model/RsmModel.h"
#include "viewer/texture/TextureBudget.h"

namespace {

constexpr uint64_t MiB = 1024 * 1024;

TEST(TextureBudgetInScene, EightClaimsOf4096SquareStopAtTheBudgetAndNameTheFirstRefused) {
  TestGlContext gl;
  ASSERT_TRUE(gl.Ready());
  TempDir game;
  // 18 header bytes claiming 4096 x 4096 at 32 bits (64 MiB decoded) and 4 bytes of pixels: 22 bytes.
  TgaHeader header;
  header.width = 4096;
  header.height = 4096;
  header.pixelDepth = 32;
  RsmFile file;
  RsmFileNode node;
  node.name = "main";
  for (int i = 0; i < 8; ++i) {
    std::string name = "huge" + std::to_string(i) + ".tga";
    std::vector<uint8_t> tga = MakeTgaRaw(header, {1, 2, 3, 4});
    ASSERT_EQ(tga.size(), 22u);
    game.Write("data/texture/" + name, tga);
    file.textures.push_back(name);
    node.textureIndices.push_back(i);
  }
  AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  file.nodes = {node};
  game.Write("data/model/huge.rsm", MakeRsm(file));

  // Room for two of the eight (a scene has 1 GiB; the test keeps its own allocations small).
  auto budget = std::make_shared<TextureBudget>(150 * MiB);
  RsmModel model;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(model.Load(game.Path(), game.Path() + "\\data\\model\\huge.rsm", GlTextureMaker(budget)));
  std::string messages = testing::internal::GetCapturedStderr();
  std::string lines = testing::internal::GetCapturedStdout();

  EXPECT_LE(budget->Spent(), budget->Limit());
  EXPECT_EQ(budget->Spent(), 2 * 64 * MiB);
  const std::string firstRefused = game.Path() + "\\data\\texture\\huge2.tga";
  EXPECT_EQ(budget->FirstRefused(), firstRefused);
  EXPECT_NE(messages.find(firstRefused), std::string::npos) << messages;
  EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one message: " << messages;
  EXPECT_EQ(lines, "") << "no line per refused picture";

  // Two textures hold their pictures; the six after them show the missing picture's checkerboard.
  ASSERT_EQ(model.glTextures.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, model.glTextures[i]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, i < 2 ? 4096 : 128);
    EXPECT_EQ(model.textureAlpha[i], 1);
  }
}

}  // namespace
