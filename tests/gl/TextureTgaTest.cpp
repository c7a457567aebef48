// TGA textures in a real GL context: pixels top row first in the image's own
// format, the refusal lines on standard output with the checkerboard in the
// bound texture, and the texture environment that a TGA leaves behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gl/TextureReadback.h"
#include "gamedata/writers/ImageWriters.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "viewer/texture/CreateTexture.h"
#include "viewer/texture/TgaImage.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 2 x 4 pixels top row first: 24-bit rows of 6 bytes, not a multiple of 4.
constexpr int Width = 2, Height = 4;
Bytes Picture(int channels) {
  Bytes pixels;
  for (int i = 0; i < Width * Height; ++i) {
    pixels.insert(pixels.end(), {static_cast<uint8_t>(30 * i), static_cast<uint8_t>(250 - 20 * i), static_cast<uint8_t>(i & 1 ? 7 : 77)});
    if (channels == 4) pixels.push_back(static_cast<uint8_t>(i * 31));
  }
  return pixels;
}

// Level 0 holds exactly the 128 x 128 checkerboard as a luminance texture.
void ExpectCheckerboard(GLuint texture) {
  TextureLevel level = ReadTextureLevel(texture, GL_LUMINANCE);
  EXPECT_EQ(level.width, 128);
  EXPECT_EQ(level.height, 128);
  EXPECT_EQ(level.internalFormat, GL_LUMINANCE8);
  ASSERT_EQ(level.pixels.size(), 128u * 128u);
  int wrong = 0;
  for (int i = 0; i < 128; ++i)
    for (int j = 0; j < 128; ++j) wrong += level.pixels[i * 128 + j] != (((i ^ j) & 16) ? 0 : 255);
  EXPECT_EQ(wrong, 0);
}

class TextureTga : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gl.Ready()); }
  std::string Game() const { return dir.Path(); }
  std::string TexturePath(const std::string& name) const { return Game() + "\\data\\texture\\" + name; }

  TestGlContext gl;
  TempDir dir;
};

TEST_F(TextureTga, PicturesArriveTopRowFirstInTheirOwnFormat) {
  struct Case {
    const char* name;
    int bits;
    bool runLength;
  };
  const Case cases[] = {
      {"raw24.tga", 24, false}, {"raw32.TGA", 32, false}, {"rle24.tga", 24, true}, {"rle32.tga", 32, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int channels = c.bits / 8;
    Bytes pixels = Picture(channels);
    dir.Write(std::string("data/texture/") + c.name, MakeTga(Width, Height, c.bits, pixels, c.runLength));
    GLuint texture = NewTexture();
    bool alphaBlend = false;
    EXPECT_TRUE(CreateTexture(Game().c_str(), c.name, texture, &alphaBlend));
    EXPECT_TRUE(alphaBlend);
    TextureLevel level = ReadTextureLevel(texture, channels == 4 ? GL_RGBA : GL_RGB);
    EXPECT_EQ(level.internalFormat, channels == 4 ? GL_RGBA : GL_RGB);
    EXPECT_EQ(level.width, Width);
    EXPECT_EQ(level.height, Height);
    EXPECT_EQ(level.pixels, pixels);
    EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
  }
}

TEST_F(TextureTga, EveryRefusalPrintsItsLineAndLeavesTheCheckerboard) {
  auto header = [](uint8_t type, uint8_t depth) {
    TgaHeader h;
    h.imageType = type;
    h.width = 2;
    h.height = 2;
    h.pixelDepth = depth;
    return h;
  };
  TgaHeader withId = header(2, 24);
  withId.idLength = 3;
  struct Case {
    const char* name;
    Bytes file;  // empty: no file at all
    const char* message;
  };
  const Case cases[] = {
      {"rgb16.tga", MakeTgaRaw(header(2, 16), Bytes(8, 1)), "Unsupported RGB format"},
      {"rle16.tga", MakeTgaRaw(header(10, 16), {0x83, 1, 1}), "Unsupported compressed RGB format"},
      {"grey.tga", MakeTgaRaw(header(3, 8), Bytes(4, 1)), "Must be LUMINANCE or ALPHA greyscale"},
      {"mapped.tga", MakeTgaRaw(header(1, 8), Bytes(4, 1)), "8-bit colour no longer supported"},
      {"rlemapped.tga", MakeTgaRaw(header(9, 8), Bytes(4, 1)), "8-bit colour no longer supported"},
      {"type0.tga", MakeTgaRaw(header(0, 24), {}), "Unsupported image type"},
      {"withid.tga", MakeTgaRaw(withId, Bytes(15, 1)), "Image ID or colour map not supported"},
      {"missing.tga", {}, "File not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.file.empty()) dir.Write(std::string("data/texture/") + c.name, c.file);
    GLuint texture = NewTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    TgaImage image;
    testing::internal::CaptureStdout();
    bool loaded = LoadTga(TexturePath(c.name).c_str(), image);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.message) + " - " + TexturePath(c.name) + "\n");
    EXPECT_FALSE(loaded);
    ExpectCheckerboard(texture);
  }
}

TEST_F(TextureTga, MissingFileThroughCreateTexture) {
  GLuint texture = NewTexture();
  bool alphaBlend = false;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(CreateTexture(Game().c_str(), "gone.tga", texture, &alphaBlend));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "File not found - " + TexturePath("gone.tga") + "\n");
  EXPECT_TRUE(alphaBlend);
  ExpectCheckerboard(texture);
  // One level only, sampled completely by the plain filter.
  EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(TextureTga, OverlongPathIsNotOpened) {
  std::string name = std::string(600, 'y') + ".tga";
  GLuint texture = NewTexture();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(CreateTexture(Game().c_str(), name.c_str(), texture, nullptr));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "File not found - " + TexturePath(name) + "\n");
  ExpectCheckerboard(texture);
}

TEST_F(TextureTga, LeavesReplaceForEveryLaterTexture) {
  // Drawn with red as the current colour: MODULATE tints a white texture red,
  // REPLACE shows it white.
  dir.Write("data/texture/white.bmp", MakeBmp24(2, 2, Bytes(12, 255)));
  dir.Write("data/texture/first.tga", MakeTga(1, 1, 24, {1, 2, 3}));
  auto drawCentre = [&](GLuint texture) {
    glViewport(0, 0, gl.Width(), gl.Height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor3f(1, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(-1, -1);
    glTexCoord2f(1, 0), glVertex2f(1, -1);
    glTexCoord2f(1, 1), glVertex2f(1, 1);
    glTexCoord2f(0, 1), glVertex2f(-1, 1);
    glEnd();
    glFinish();
    std::vector<uint8_t> frame = gl.ReadPixels();
    size_t centre = (static_cast<size_t>(gl.Height() / 2) * gl.Width() + gl.Width() / 2) * 3;
    return std::vector<uint8_t>(frame.begin() + centre, frame.begin() + centre + 3);
  };

  GLuint before = NewTexture();
  CreateTexture(Game().c_str(), "white.bmp", before, nullptr);
  EXPECT_EQ(drawCentre(before), (Bytes{255, 0, 0}));

  CreateTexture(Game().c_str(), "first.tga", NewTexture(), nullptr);
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_REPLACE);

  GLuint after = NewTexture();
  CreateTexture(Game().c_str(), "white.bmp", after, nullptr);
  EXPECT_EQ(drawCentre(after), (Bytes{255, 255, 255}));
}

}  // namespace
