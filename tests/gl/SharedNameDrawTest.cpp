// Models whose later node bears the main node's name, with parts hanging on that
// name, drawn as model mode draws them and seen from the front: the picture is as
// wide and as tall as the model is, with no piece drawn far off.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/gl/RsmGlSupport.h"
#include "tests/support/SharedNameModel.h"
#include "tests/support/gl/GlContext.h"
#include "tests/support/gl/TestFrames.h"
#include "viewer/model/RsmModel.h"

namespace {

namespace fs = std::filesystem;

constexpr float PixelsPerUnit = 4;

struct SharedNameCase {
  const char* name;
  const char* realFile;  // under the real data folder; the generated model when null
  float width, height;   // of the model in units, across x and up y
};

class SharedNameDrawTest : public ::testing::TestWithParam<SharedNameCase> {
 protected:
  TestGlContext gl;
};

// The window area of every pixel that is not the black background.
struct Covered {
  int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
};

Covered CoveredArea(const std::vector<uint8_t>& rgb, int width, int height) {
  Covered area;
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      std::array<int, 3> pixel = PixelAt(rgb, x, row, width);
      if (pixel[0] + pixel[1] + pixel[2] == 0) continue;
      int y = height - 1 - row;
      area.left = std::min(area.left, x);
      area.right = std::max(area.right, x);
      area.bottom = std::min(area.bottom, y);
      area.top = std::max(area.top, y);
    }
  return area;
}

TEST_P(SharedNameDrawTest, PictureCoversTheModelAndNothingFarOff) {
  const SharedNameCase& c = GetParam();
  ASSERT_TRUE(gl.Ready());
  std::vector<uint8_t> bytes = MakeRsm(SharedNameModel());
  if (c.realFile) {
    std::optional<std::vector<uint8_t>> real = ReadGameFile((fs::path(MORVIC_REALDATA_DIR) / c.realFile).string());
    if (!real) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
    bytes = *real;
  }
  RsmModel model;
  ASSERT_TRUE(model.LoadBytes(bytes.data(), bytes.size(), "game", NoGlTextureMaker()).Readable());

  // Untextured white faces on black, seen from the front along -z with an
  // orthographic camera, magnified; model mode's mirror of z, then its drawing.
  OrthoView();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  glScalef(PixelsPerUnit, PixelsPerUnit, -PixelsPerUnit);
  Vec3 at = model.ShownAlonePosition();
  model.Draw(at.x, at.y, at.z, 0, 0, 0, 1, 1, 1, MorvicFrame());
  glFinish();
  Covered area = CoveredArea(gl.ReadPixels(), gl.Width(), gl.Height());

  ASSERT_GE(area.right, 0) << "nothing drawn";
  // A pixel of rounding on each side.
  EXPECT_NEAR(area.right - area.left + 1, c.width * PixelsPerUnit, 3);
  EXPECT_NEAR(area.top - area.bottom + 1, c.height * PixelsPerUnit, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Models, SharedNameDrawTest,
    ::testing::Values(SharedNameCase{"RealStreetlamp", "data/model/prontera_re/streetlamp_01.rsm", 34.90f, 59.66f},
                      SharedNameCase{"Generated", nullptr, 10, 30}),
    [](const ::testing::TestParamInfo<SharedNameCase>& testCase) { return testCase.param.name; });

}  // namespace
