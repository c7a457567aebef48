// The real alberta's wall textures drawn on a quad, magnified and minified,
// with mipmaps and without, as the ground draws them (no alpha test) and as
// models do (alpha test): no pixel takes a tint of the key's magenta, and with
// the alpha test the keyed texels still drop out.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/gl/TextureReadback.h"
#include "tests/support/gl/GlContext.h"
#include "viewer/texture/CreateTexture.h"

namespace {

namespace fs = std::filesystem;

// The game's folder "기타마을" in CP949, as the ground file names it.
const std::string TownFolder = "\xB1\xE2\xC5\xB8\xB8\xB6\xC0\xBB\\";
const char* const Walls[] = {"alb-a-w3.bmp", "alb-a-w5.bmp"};

constexpr int Side = 1024;  // the picture; the textures are 256 x 256

// How far red and blue both stand above green: 255 for the key's magenta.
int Pinkness(const uint8_t* rgb) { return std::min(rgb[0], rgb[2]) - rgb[1]; }

struct View {
  const char* what;
  int size;  // the quad's side in pixels
  bool mipmaps;
};
const View Views[] = {
    {"magnified 4 times", 1024, true},
    {"minified to a quarter with mipmaps", 64, true},
    {"minified to a quarter from level 0", 64, false},
    {"minified to 100 pixels with mipmaps", 100, true},
    {"minified to 100 pixels from level 0", 100, false},
};

class KeyedSeams : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(fs::path(MORVIC_REALDATA_DIR) / "data" / "texture"))
      GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
    ASSERT_TRUE(gl.Ready());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, Side, Side, 0, -1, 1);  // one unit a pixel, y down as the picture reads back
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glClearColor(0, 1, 0, 1);  // green shows where texels drop out
  }

  // The picture of the texture on a quad of size x size at the top left.
  std::vector<uint8_t> Draw(GLuint texture, int size, bool alphaTest) {
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (alphaTest) {
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0.9f);  // the models' test
    } else {
      glDisable(GL_ALPHA_TEST);
    }
    const float s = static_cast<float>(size);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(s, 0);
    glTexCoord2f(1, 1);
    glVertex2f(s, s);
    glTexCoord2f(0, 1);
    glVertex2f(0, s);
    glEnd();
    return gl.ReadPixels();
  }

  TestGlContext gl{Side, Side};
};

TEST_F(KeyedSeams, NoPixelTintedByTheKeyAndKeyedTexelsStillDropOut) {
  for (const char* wall : Walls) {
    SCOPED_TRACE(wall);
    GLuint texture = NewTexture();
    CreateTexture(MORVIC_REALDATA_DIR, (TownFolder + wall).c_str(), texture);
    const TextureLevel level = ReadTextureLevel(texture, GL_RGBA);
    ASSERT_EQ(level.width, 256);
    ASSERT_EQ(level.height, 256);
    // Filtering may blend the wall's own colours, never anything pinker than the
    // pinkest of them (14 of 255 on these walls): that is the key's magenta showing.
    int ownPinkness = -255;
    for (size_t texel = 0; texel < level.pixels.size(); texel += 4)
      if (level.pixels[texel + 3] != 0) ownPinkness = std::max(ownPinkness, Pinkness(&level.pixels[texel]));

    for (const View& view : Views) {
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, view.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
      for (bool alphaTest : {false, true}) {
        SCOPED_TRACE(testing::Message() << view.what << (alphaTest ? ", alpha test" : ", no alpha test"));
        const std::vector<uint8_t> picture = Draw(texture, view.size, alphaTest);
        size_t pink = 0, drawn = 0;
        for (int y = 0; y < view.size; ++y)
          for (int x = 0; x < view.size; ++x) {
            const uint8_t* rgb = &picture[(static_cast<size_t>(y) * Side + x) * 3];
            pink += Pinkness(rgb) > ownPinkness;
            drawn += !(rgb[0] == 0 && rgb[1] == 255 && rgb[2] == 0);
          }
        EXPECT_EQ(pink, 0u);
        EXPECT_GT(drawn, static_cast<size_t>(view.size) * view.size / 2);
      }
    }

    // Magnified under the alpha test, a keyed texel with keyed texels all round
    // leaves the background, as a model's cut-out does.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    const std::vector<uint8_t> picture = Draw(texture, Side, true);
    auto keyed = [&](int x, int y) { return level.pixels[((y & 255) * 256 + (x & 255)) * 4 + 3] == 0; };
    size_t inner = 0, shown = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        bool allKeyed = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) allKeyed = allKeyed && keyed(x + dx, y + dy);
        if (!allKeyed) continue;
        ++inner;
        const uint8_t* rgb = &picture[(static_cast<size_t>(4 * y + 2) * Side + 4 * x + 2) * 3];
        shown += !(rgb[0] == 0 && rgb[1] == 255 && rgb[2] == 0);
      }
    EXPECT_GT(inner, 500u);  // both walls have bands of keyed texels
    EXPECT_EQ(shown, 0u);
  }
}

}  // namespace
