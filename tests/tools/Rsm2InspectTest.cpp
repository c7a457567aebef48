// morvic-inspect on second-generation model files: told by their first bytes,
// described node by node, refused in one line when of a version not read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/Rsm2Writer.h"
#include "tests/support/TempDir.h"

namespace {

// Checks the morvic-inspect program from outside, as a separate process. Crane assembles a model
// from small nodes, WriteRsm2 turns it into bytes, a TempDir holds the file, and Inspect runs the
// program through the shell and hands back its exit code and both output streams. The tests then
// parse the JSON or compare the error text. One test reads a real model instead and is skipped
// when that file can't be opened.
struct ToolAnswer {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

ToolAnswer Inspect(const std::string& file) {
  TempDir scratch;
  std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-inspect " + Quoted(file) + " >" +
                        Quoted(scratch / "out") + " 2>" + Quoted(scratch / "err");
  // system waits for the shell to finish, so both redirected files are complete before they are
  // read below. A run ended by a signal has no exit code and is answered with -1, which matches
  // neither 0 nor 1.
  int status = std::system(command.c_str());
  ToolAnswer answer;
  answer.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  answer.output = scratch.Read("out");
  answer.errors = scratch.Read("err");
  return answer;
}

// One triangle is enough for the counts: three vertices and one face, whose texture coordinates
// are numbered like its vertices.
Rsm2NodeData Node(const std::string& name, const std::string& parent, std::vector<int32_t> textures) {
  Rsm2NodeData node;
  node.name = name;
  node.parentName = parent;
  node.textureIndices = std::move(textures);
  node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  node.texCoords = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Rsm2Face face;
  face.vertexIds = {0, 1, 2};
  face.texCoordIds = {0, 1, 2};
  face.smoothGroups = {1};
  node.faces = {face};
  return node;
}

// The three nodes cover the three kinds of parent: base names none, arm names a node that exists,
// and lost names one that does not. The key tracks have different lengths, so a mixed-up count
// would show.
Rsm2Data Crane() {
  Rsm2Data model;
  model.version = {2, 3};
  model.animationLength = 90;
  model.shadeType = 1;
  model.framesPerSecond = 30;
  model.textureNames = {"wall.bmp", "glass.tga"};
  model.rootNames = {"base"};
  Rsm2NodeData base = Node("base", "", {0});
  base.rotKeys = {{0, 0, 0, 0, 1}, {90, 0, 1, 0, 0}};
  Rsm2NodeData arm = Node("arm", "base", {1, 0});
  arm.posKeys = {{0, {0, 0, 0}, 10}};
  arm.scaleKeys = {{0, {1, 1, 1}, 0}, {30, {2, 2, 2}, 0}, {60, {1, 1, 1}, 0}};
  arm.textureAnimations = {{0, {{1, {{0, 0}, {90, 1}}}}}};
  model.nodes = {base, arm, Node("lost", "nobody", {1})};
  return model;
}

// Whatever the file is called, its first bytes say it is a newer model.
TEST(Rsm2Inspect, DescribesTheHeaderTexturesAndEachNode) {
  // The second name ends in .gnd, yet the answers must be the same as for .rsm2.
  for (const char* name : {"data/model/crane.rsm2", "data/model/crane.gnd"}) {
    SCOPED_TRACE(name);
    TempDir game;
    game.Write("data/texture/wall.bmp", MakeBmp24(1, 1, {255, 0, 0}));
    game.Write(name, WriteRsm2(Crane()));
    ToolAnswer answer = Inspect(game / name);
    ASSERT_EQ(answer.exitCode, 0) << answer.errors;
    nlohmann::json json = nlohmann::json::parse(answer.output);
    EXPECT_EQ(json["kind"], "model");
    EXPECT_EQ(json["version"], "2.3");
    EXPECT_EQ(json["framesPerSecond"], 30.0);
    EXPECT_EQ(json["animationLength"], 90);
    EXPECT_EQ(json["shadeType"], 1);
    EXPECT_EQ(json["textureCount"], 2);
    EXPECT_EQ(json["textures"][0]["name"], "wall.bmp");
    EXPECT_EQ(json["textures"][0]["found"], true);
    EXPECT_EQ(json["textures"][1]["found"], false);
    EXPECT_EQ(json["rootNames"], nlohmann::json({"base"}));
    EXPECT_TRUE(json["volumeBoxCount"].is_null());
    EXPECT_EQ(json["cutShort"], false);
    // Equal only if the reader consumed the file to its last byte, so a misjudged field size shows
    // up here.
    EXPECT_EQ(json["readEnd"], json["fileSize"]);

    const nlohmann::json& nodes = json["nodes"];
    // Must stop the test on failure: nodes is const, and indexing a const JSON array past its end
    // is undefined.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_TRUE(nodes[0]["parent"].is_null());
    EXPECT_EQ(nodes[0]["rotKeyCount"], 2);
    EXPECT_EQ(nodes[1]["name"], "arm");
    EXPECT_EQ(nodes[1]["parent"], 0);
    // Slots go through the node's own list: arm has {1, 0}, so slot 0 is texture 1, glass.tga.
    EXPECT_EQ(nodes[1]["textureSlots"][0]["name"], "glass.tga");
    EXPECT_EQ(nodes[1]["scaleKeyCount"], 3);
    EXPECT_EQ(nodes[1]["posKeyCount"], 1);
    EXPECT_EQ(nodes[1]["textureAnimationCount"], 1);
    EXPECT_EQ(nodes[1]["vertexCount"], 3);
    EXPECT_EQ(nodes[1]["faceCount"], 1);
    // A parent name that matches no node gives null, just as for the root, and the node is still
    // listed.
    EXPECT_TRUE(nodes[2]["parent"].is_null());
  }
}

TEST(Rsm2Inspect, RefusesVersionsItDoesNotReadInOneLine) {
  // 1 and 4 lie directly outside the accepted 2.2 and 2.3, so an off-by-one in the version check
  // fails here.
  for (uint8_t minor : {0, 1, 4}) {
    TempDir dir;
    std::vector<uint8_t> bytes = WriteRsm2(Crane());
    // Byte 5 is the minor version. The rest stays a complete 2.3 file, so the version is the one
    // reason to refuse it.
    bytes[5] = minor;
    dir.Write("m.rsm2", bytes);
    ToolAnswer answer = Inspect(dir / "m.rsm2");
    EXPECT_EQ(answer.exitCode, 1);
    EXPECT_EQ(answer.output, "");
    // Comparing the whole text, with its newline, proves that nothing else is printed. to_string
    // promotes the uint8_t to int and so gives a digit, not a character.
    EXPECT_EQ(answer.errors, "morvic-inspect: " + (dir / "m.rsm2") + " is a model file of version 2." +
                                 std::to_string(minor) +
                                 ", which this viewer cannot read (it reads versions 1.4, 1.5, 2.2 and 2.3)\n");
  }
}

// The game's own newer models, where they are at hand: each is described.
TEST(Rsm2Inspect, DescribesARealModel) {
  std::string file = std::string(MORVIC_REALDATA_DIR) + "/rsm2/data/model/colo_j_01.rsm2";
  if (!std::ifstream(file)) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  ToolAnswer answer = Inspect(file);
  ASSERT_EQ(answer.exitCode, 0) << answer.errors;
  nlohmann::json json = nlohmann::json::parse(answer.output);
  EXPECT_EQ(json["readEnd"], json["fileSize"]);
  EXPECT_GT(json["nodeCount"], 1);
  // Its textures come with it.
  for (const nlohmann::json& texture : json["textures"]) EXPECT_EQ(texture["found"], true) << texture["name"];
}

}  // namespace
