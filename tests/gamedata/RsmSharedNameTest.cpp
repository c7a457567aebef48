// Models whose later node bears the main node's name, with parts hanging on that
// name (the game's streetlamp_01 and butcher_02 are made so): every part hangs on
// the root and the model keeps its own size. Hung on the later node, two of the
// streetlamp's four nodes moved 115 units away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/RsmData.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/support/SharedNameModel.h"

namespace {

namespace fs = std::filesystem;

struct SharedNameCase {
  const char* name;
  const char* realFile;  // under the real data folder; the generated model when null
  Vec3 extent;           // of the nodes as drawn, in units
};


// The extent of the nodes where the drawing puts them before it centres the model:
// a direct child of the root where its box says, the root without its position,
// which the drawing never applies. Neither model turns or scales a node.
Vec3 DrawnExtent(const RsmData& model) {
  Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  for (int n = 0; n < model.nodeCount; ++n) {
    const RsmNodeData& node = model.nodes[n];
    Vec3 shift = n == 0 ? node.position : Vec3{0, 0, 0};
    low = {std::min(low.x, node.boxMin.x - shift.x), std::min(low.y, node.boxMin.y - shift.y),
           std::min(low.z, node.boxMin.z - shift.z)};
    high = {std::max(high.x, node.boxMax.x - shift.x), std::max(high.y, node.boxMax.y - shift.y),
            std::max(high.z, node.boxMax.z - shift.z)};
  }
  return {high.x - low.x, high.y - low.y, high.z - low.z};
}

class RsmSharedNameTest : public ::testing::TestWithParam<SharedNameCase> {};

TEST_P(RsmSharedNameTest, EveryPartHangsOnTheRootAndTheModelKeepsItsSize) {
  const SharedNameCase& c = GetParam();
  std::vector<uint8_t> bytes = MakeRsm(SharedNameModel());
  if (c.realFile) {
    std::optional<std::vector<uint8_t>> real = ReadGameFile((fs::path(MORVIC_REALDATA_DIR) / c.realFile).string());
    if (!real) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
    bytes = *real;
  }
  RsmData model;
  ASSERT_TRUE(ParseRsm(bytes.data(), bytes.size(), model).Readable());
  ASSERT_GE(model.nodeCount, 3);
  for (int n = 1; n < model.nodeCount; ++n) EXPECT_EQ(model.parents[n], 0) << "node " << n;
  for (const RsmNodeData& node : model.nodes) {
    EXPECT_EQ(node.rotAngle, 0.0f);
    EXPECT_EQ(node.scale.x * node.scale.y * node.scale.z, 1.0f);
  }
  Vec3 extent = DrawnExtent(model);
  EXPECT_NEAR(extent.x, c.extent.x, 0.01f);
  EXPECT_NEAR(extent.y, c.extent.y, 0.01f);
  EXPECT_NEAR(extent.z, c.extent.z, 0.01f);
  // The model box spans the same height and depth (its width also holds the root's position).
  EXPECT_NEAR(model.boxMax.y - model.boxMin.y, c.extent.y, 0.01f);
  EXPECT_NEAR(model.boxMax.z - model.boxMin.z, c.extent.z, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Models, RsmSharedNameTest,
    ::testing::Values(SharedNameCase{"RealStreetlamp", "data/model/prontera_re/streetlamp_01.rsm", {34.90f, 59.66f, 8.54f}},
                      SharedNameCase{"Generated", nullptr, {10, 30, 10}}),
    [](const ::testing::TestParamInfo<SharedNameCase>& testCase) { return testCase.param.name; });

}  // namespace
