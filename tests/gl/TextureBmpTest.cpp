// BMP textures in a real GL context: every stored variant gives the same RGBA
// texture, top row first, with the colour key in alpha; missing or undecodable
// files give "blank.bmp" from the current directory.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/gl/TextureReadback.h"
#include "gamedata/formats/KeyedColours.h"
#include "gamedata/writers/ImageWriters.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "viewer/texture/CreateTexture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 4 x 4 (a power of two, so the mipmap builder does not rescale it), twelve
// colours, two of them keyed.
constexpr int Side = 4;
Bytes Picture() {
  Bytes rgb;
  for (int i = 0; i < Side * Side; ++i) {
    if (i == 5) rgb.insert(rgb.end(), {255, 0, 255});
    else if (i == 10) rgb.insert(rgb.end(), {254, 0, 254});
    else rgb.insert(rgb.end(), {static_cast<uint8_t>(16 * i), static_cast<uint8_t>(i % 4 * 60), static_cast<uint8_t>(200 - 8 * i)});
  }
  return rgb;
}

// The texture it makes: the key in alpha, keyed texels coloured from around them.
Bytes Rgba(const Bytes& rgb) {
  Bytes out;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    bool keyed = rgb[i + 1] == 0 && rgb[i] >= 254 && rgb[i + 2] >= 254;
    out.insert(out.end(), {rgb[i], rgb[i + 1], rgb[i + 2], static_cast<uint8_t>(keyed ? 0 : 255)});
  }
  FillKeyedColours(out, Side, Side);
  return out;
}

class TextureBmp : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gl.Ready()); }
  std::string Game() const { return dir.Path(); }

  TestGlContext gl;
  TempDir dir;
};

TEST_F(TextureBmp, EveryVariantGivesTheSameTextureTopRowFirst) {
  const Bytes rgb = Picture();
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"p8up.bmp", MakeBmp8(Side, Side, rgb)},   {"p8down.bmp", MakeBmp8(Side, Side, rgb, true)},
      {"t24up.BMP", MakeBmp24(Side, Side, rgb)}, {"t24down.bmp", MakeBmp24(Side, Side, rgb, true)},
      {"t32up.bmp", MakeBmp32(Side, Side, rgb)}, {"t32down.bmp", MakeBmp32(Side, Side, rgb, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(std::string("data/texture/") + c.name, c.file);
    GLuint texture = NewTexture();
    bool alphaBlend = true;
    EXPECT_TRUE(CreateTexture(Game().c_str(), c.name, texture, &alphaBlend));
    EXPECT_FALSE(alphaBlend);
    TextureLevel level = ReadTextureLevel(texture, GL_RGBA);
    EXPECT_EQ(level.width, Side);
    EXPECT_EQ(level.height, Side);
    EXPECT_EQ(level.internalFormat, GL_RGBA);
    EXPECT_EQ(level.pixels, Rgba(rgb));
  }
}

TEST_F(TextureBmp, ColourKeyReachesTheTexture) {
  // The seven pixels of the key table and one more: keyed, keyed, ..., near misses.
  const Bytes rgb = {255, 0, 255, 254, 0, 254, 255, 0, 254, 254, 0, 255,
                     255, 1, 255, 253, 0, 255, 255, 0, 253, 10, 20, 30};
  dir.Write("data/texture/key.bmp", MakeBmp24(8, 1, rgb));
  GLuint texture = NewTexture();
  CreateTexture(Game().c_str(), "key.bmp", texture, nullptr);
  TextureLevel level = ReadTextureLevel(texture, GL_RGBA);
  ASSERT_EQ(level.pixels.size(), 32u);
  const uint8_t alphas[8] = {0, 0, 0, 0, 255, 255, 255, 255};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(level.pixels[4 * i + 3], alphas[i]);
    if (alphas[i] == 0) continue;  // keyed pixels take the colour around them
    EXPECT_EQ(level.pixels[4 * i], rgb[3 * i]);
    EXPECT_EQ(level.pixels[4 * i + 2], rgb[3 * i + 2]);
  }
}

TEST_F(TextureBmp, WrapAndFiltersAreSet) {
  dir.Write("data/texture/a.bmp", MakeBmp24(2, 2, Bytes(12, 90)));
  GLuint texture = NewTexture();
  CreateTexture(Game().c_str(), "a.bmp", texture, nullptr);
  EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
  EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
  // Mipmaps down to 1 x 1.
  GLint lastWidth = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &lastWidth);
  EXPECT_EQ(lastWidth, 1);
  // A BMP alone leaves the texture environment as it was.
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);
}

TEST_F(TextureBmp, MissingOrUndecodableFileGivesBlankFromTheCurrentDirectory) {
  const Bytes blank = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  TempDir viewerFolder;
  viewerFolder.Write("blank.bmp", MakeBmp24(2, 2, blank));
  ScopedCurrentDirectory current(viewerFolder.Path());
  dir.Write("data/texture/rle.bmp", MakeBmp8Rle(2, 2, Bytes(12, 40)));
  dir.Write("data/texture/junk.bmp", std::string("not a picture"));
  // A composed path over 511 characters is not even tried.
  const std::string tooLong = std::string(600, 'x') + ".bmp";

  for (const char* name : {"missing.bmp", "sub\\missing.BMP", "rle.bmp", "junk.bmp", tooLong.c_str()}) {
    SCOPED_TRACE(name);
    GLuint texture = NewTexture();
    bool alphaBlend = true;
    EXPECT_TRUE(CreateTexture(Game().c_str(), name, texture, &alphaBlend));
    EXPECT_FALSE(alphaBlend);
    TextureLevel level = ReadTextureLevel(texture, GL_RGBA);
    EXPECT_EQ(level.width, 2);
    EXPECT_EQ(level.pixels, Rgba(blank));
  }
}

TEST_F(TextureBmp, WithoutBlankTheTextureStaysEmpty) {
  TempDir emptyFolder;
  ScopedCurrentDirectory current(emptyFolder.Path());
  GLuint texture = NewTexture();
  bool alphaBlend = true;
  EXPECT_TRUE(CreateTexture(Game().c_str(), "missing.bmp", texture, &alphaBlend));
  EXPECT_FALSE(alphaBlend);
  EXPECT_EQ(ReadTextureLevel(texture, GL_RGBA).width, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureBmp, ProjectBlankIsAUsablePicture) {
  if (!std::ifstream(std::string(MORVIC_BIN_DIR) + "/blank.bmp")) GTEST_SKIP() << "blank.bmp not built yet";
  ScopedCurrentDirectory current(MORVIC_BIN_DIR);
  GLuint texture = NewTexture();
  CreateTexture(Game().c_str(), "missing.bmp", texture, nullptr);
  TextureLevel level = ReadTextureLevel(texture, GL_RGBA);
  EXPECT_GT(level.width, 0);
  EXPECT_GT(level.height, 0);
}

}  // namespace
