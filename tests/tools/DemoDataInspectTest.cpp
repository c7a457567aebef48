// The demo folder as morvic-inspect describes it: what a map maker would see of
// each ground and model, with the counts the generator means to write.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/DemoDataFolder.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// The tool's JSON for one file of the folder; null when it failed.
json Inspect(const TempDir& game, const std::string& file) {
  std::string command = std::string("'") + MORVIC_BIN_DIR + "/morvic-inspect' '" + (game / file) + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return nullptr;
  std::string output;
  char buffer[4096];
  // Reads to the end before closing, so the tool doesn't meet a closed pipe while it is still
  // writing.
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
  // Output that is no JSON gives a discarded value. Like the null returned above it is no object,
  // so the is_object() check in the tests catches both.
  return json::parse(output, nullptr, false);
}

// An empty list passes, so the tests compare textureCount as well. The description must hold
// "textures", because a const json can't add a missing key.
void ExpectTexturesFound(const json& description) {
  for (const json& texture : description["textures"])
    EXPECT_TRUE(texture["found"].get<bool>()) << texture["name"];
}

// keysPerNode holds one number of rotation keys per node, in the order the tool lists the nodes.
struct ModelCase {
  const char* file;
  int nodes;
  int textures;
  std::vector<int> keysPerNode;
};

// The windmill's {0, 0, 9} means that only its third node has rotation keys. House.rsm and
// house.rsm differ only in case, so on a file system that ignores case both rows would read the
// same file.
TEST(DemoDataInspect, ModelsHaveTheirNodesKeysAndTextures) {
  TempDir game;
  ASSERT_TRUE(RunDemoDataTool(game.Path()));
  const ModelCase cases[] = {
      {"data/model/nature/bush.rsm", 1, 1, {0}},
      {"data/model/nature/rocks/boulder.rsm", 1, 3, {0}},
      {"data/model/nature/tree/oak.rsm", 2, 4, {0, 0}},
      {"data/model/nature/tree/pine.rsm", 1, 6, {0}},
      {"data/model/ruins/arch.rsm", 4, 3, {0, 0, 0, 0}},
      {"data/model/ruins/crystal.rsm", 4, 4, {0, 0, 0, 0}},
      {"data/model/ruins/pillar.rsm", 1, 3, {0}},
      {"data/model/village/House.rsm", 3, 12, {0, 0, 0}},
      {"data/model/village/house.rsm", 3, 12, {0, 0, 0}},
      {"data/model/village/props/barrel.rsm", 1, 6, {0}},
      {"data/model/village/props/fence.rsm", 1, 3, {0}},
      {"data/model/village/windmill.rsm", 3, 7, {0, 0, 9}},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.file);
    json model = Inspect(game, c.file);
    ASSERT_TRUE(model.is_object());
    EXPECT_EQ(model["kind"], "model");
    EXPECT_EQ(model["nodeCount"], c.nodes);
    EXPECT_EQ(model["textureCount"], c.textures);
    ExpectTexturesFound(model);
    std::vector<int> keys;
    for (const json& node : model["nodes"]) {
      keys.push_back(node["rotKeyCount"].get<int>());
      EXPECT_GT(node["faceCount"].get<int>(), 0);
      EXPECT_EQ(node["facesSkipped"], 0);
      EXPECT_EQ(node["facesWithSlotOutOfRange"], 0);
    }
    // Comparing whole lists also checks how many nodes were listed and in which order: nine keys
    // on the windmill's first node would fail.
    EXPECT_EQ(keys, c.keysPerNode);
  }
}

struct GroundCase {
  const char* file;
  int width, height, textures;
};

TEST(DemoDataInspect, GroundsHaveEveryCellTopWallsAndTheirTextures) {
  TempDir game;
  ASSERT_TRUE(RunDemoDataTool(game.Path()));
  const GroundCase cases[] = {
      {"data/meadow.gnd", 64, 64, 16}, {"data/ruins.gnd", 72, 72, 16}, {"data/highlands.gnd", 64, 64, 13}};
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.file);
    json ground = Inspect(game, c.file);
    ASSERT_TRUE(ground.is_object());
    EXPECT_EQ(ground["kind"], "ground");
    EXPECT_EQ(ground["width"], c.width);
    EXPECT_EQ(ground["height"], c.height);
    EXPECT_EQ(ground["textureCount"], c.textures);
    ExpectTexturesFound(ground);
    const json& cells = ground["cells"];
    // For ruins.gnd that is 72 * 72 = 5184 cells, and the next check wants a top on each of them.
    EXPECT_EQ(cells["count"], c.width * c.height);
    EXPECT_EQ(cells["withTop"], cells["count"]);
    EXPECT_GT(cells["withFront"].get<int>(), 100);
    EXPECT_GT(cells["withRight"].get<int>(), 100);
    EXPECT_EQ(cells["surfaceIndexOutOfRange"], 0);
    EXPECT_EQ(ground["surfacesWithTextureOutOfRange"], 0);
    // The highest and the lowest point must lie more than 60 units apart, so a ground that came
    // out flat fails.
    EXPECT_GT(ground["heights"]["max"].get<double>() - ground["heights"]["min"].get<double>(), 60.0);
  }
}

}  // namespace
