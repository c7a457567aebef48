// The game's own second-generation models in model mode, where they are at hand:
// the colosseum props, whose textures are there too, each give a picture that is
// far from blank and shows their textures. A model drawn without them would be
// plain white on the white background (the fallback texture is white), so many
// distinct colours mean textures were found and mapped.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

struct Shown {
  const char* model;
  double minShare;     // of the pixels that are not background white
  size_t minColours;   // distinct colours among them
  double minRedShare;  // the flags' cloth is red: pixels clearly red
};

const Shown Models[] = {
    {"colo_j_01", 0.2, 2000, 0},  // the arena itself: the camera stands inside it
    {"dragon_d_01", 0.05, 2000, 0},
    {"flag_e_01", 0.01, 1000, 0.01},
    {"flag_e_02", 0.003, 500, 0},  // the pole alone
    {"pillar_e_01", 0.01, 1000, 0},
    {"bridge_e_01", 0.01, 1000, 0},
    {"tabel_e_01", 0.002, 300, 0},
};

struct Counts {
  double share = 0, redShare = 0;
  size_t colours = 0;
};

Counts Count(const std::vector<uint8_t>& picture) {
  std::set<uint32_t> colours;
  size_t shown = 0, red = 0;
  for (size_t i = 0; i + 2 < picture.size(); i += 3) {
    int r = picture[i], g = picture[i + 1], b = picture[i + 2];
    if (r >= 235 && g >= 235 && b >= 235) continue;
    ++shown;
    red += r > g + 40 && r > b + 40;
    colours.insert(uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
  }
  double pixels = double(picture.size() / 3);
  return Counts{shown / pixels, red / pixels, colours.size()};
}

class Rsm2ModelModeTest : public ::testing::TestWithParam<Shown> {};

TEST_P(Rsm2ModelModeTest, ShowsTheModelWithItsTextures) {
  const Shown& c = GetParam();
  const std::string game = std::string(MORVIC_REALDATA_DIR) + "/rsm2";
  const std::string path = game + "/data/model/" + c.model + ".rsm2";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no real second-generation models at " << path;

  TempDir work;
  WriteArgumentFile(work, game + "\\", game + "\\data\\model\\" + c.model + ".rsm2");
  XServer x;
  ASSERT_TRUE(x.Ready());
  Process viewer(x, BinPath("Morvic"), work.Path());
  ASSERT_NE(x.FindWindow("MORVIC", 20000), 0u) << viewer.Output();

  // Frames come as fast as they can: wait until one shows enough or time runs out.
  Counts counts;
  std::vector<uint8_t> shot;
  for (auto start = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
    shot = x.Screenshot();
    counts = Count(shot);
    if (counts.share >= c.minShare && counts.colours >= c.minColours && counts.redShare >= c.minRedShare) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (counts.share < c.minShare || counts.colours < c.minColours)
    XServer::SavePng(shot, 800, 600, ::testing::TempDir() + c.model + "-shot.png");
  EXPECT_GE(counts.share, c.minShare) << viewer.Output();
  EXPECT_GE(counts.colours, c.minColours);
  EXPECT_GE(counts.redShare, c.minRedShare);
  EXPECT_TRUE(viewer.Running());
}

INSTANTIATE_TEST_SUITE_P(Colosseum, Rsm2ModelModeTest, ::testing::ValuesIn(Models),
                         [](const ::testing::TestParamInfo<Shown>& testCase) { return std::string(testCase.param.model); });

}  // namespace
