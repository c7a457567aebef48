// morvic-inspect on generated files: the JSON a map maker reads to see why a
// model looks wrong, and its answers for files it can't or won't describe.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamedata/writers/GatWriter.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/GrfWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"

namespace {

// Generated models, grounds, worlds and GAT files go into temporary game folders, morvic-inspect
// is run on them, and its exit code and parsed JSON are compared with what was written. Inspect
// serves the tests that need standard output alone; InspectWithErrors keeps standard error too,
// for refusals. Tests check the exit code before parsing, because a failed run leaves no JSON to
// parse. Broken references are planted on purpose, so that the expected counts tell one kind of
// damage from another.
struct ToolRun {
  int exitCode = -1;
  std::string output;
};

// The arguments reach the shell unchanged, so callers quote paths themselves and can pass options
// or nothing at all. If the pipe can't be opened, the exit code stays -1.
ToolRun Inspect(const std::string& arguments) {
  ToolRun run;
  std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-inspect " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // The pipe is drained to its end before pclose. Closing it earlier would lose output and could
  // end the program while it is still writing.
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Single quotes keep spaces and backslashes from the shell. The path itself must not contain a
// single quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The tool's standard output and standard error kept apart.
struct ToolAnswer {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

// Sends the two streams to files in a scratch folder of its own, so nothing is added to the game
// folder under test.
ToolAnswer InspectWithErrors(const std::string& arguments) {
  TempDir scratch;
  std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-inspect " + arguments + " >" +
                        Quoted(scratch / "out") + " 2>" + Quoted(scratch / "err");
  int status = std::system(command.c_str());
  ToolAnswer answer;
  answer.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  answer.output = scratch.Read("out");
  answer.errors = scratch.Read("err");
  return answer;
}

TEST(RsmInspect, DescribesTheModelTreeCountsBoxesAndTextures) {
  TempDir game;
  game.Write("data/texture/wall.bmp", MakeBmp24(1, 1, {255, 0, 0}));
  RsmFile file;
  file.mainName = "base";
  file.textures = {"wall.bmp", "glass.tga"};
  RsmFileNode root;
  root.name = "base";
  // The file has two textures, so index 5 points past them. That slot is still listed, with a null
  // name.
  root.textureIndices = {0, 5};
  AddBox(root, {0, 0, 0}, {2, 2, 2});
  // The node has slots 0 and 1, so 2 is just out of range. The bad vertex index goes on another
  // face, so each kind of damage is counted once, under its own heading.
  root.faces[3].textureSlot = 2;
  root.faces[4].vertexIndex[1] = 999;
  RsmFileNode arm;
  arm.name = "arm";
  arm.parentName = "base";
  arm.textureIndices = {1};
  arm.position = {0, 5, 0};
  AddTriangle(arm, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  arm.keys = {RsmFileKey{0, 0, 0, 0, 1}, RsmFileKey{2000, 0, 1, 0, 0}};
  // The copy keeps arm's position and triangle, and lost is copied from hand in turn. Changes made
  // to arm further down would not reach either of them.
  RsmFileNode hand = arm;
  hand.name = "hand";
  hand.parentName = "arm";
  hand.keys.clear();
  RsmFileNode lost = hand;
  lost.name = "lost";
  lost.parentName = "nobody";
  file.nodes = {root, arm, hand, lost};
  game.Write("data/model/crane.rsm", MakeRsm(file));

  ToolRun run = Inspect(Quoted(game / "data/model/crane.rsm"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  nlohmann::json json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["kind"], "model");
  EXPECT_EQ(json["gameFolder"], game.Path());
  EXPECT_EQ(json["textureCount"], 2);
  EXPECT_EQ(json["textures"][0]["name"], "wall.bmp");
  EXPECT_EQ(json["textures"][0]["found"], true);
  EXPECT_EQ(json["textures"][1]["found"], false);
  // Answered although glass.tga was never written to the folder.
  EXPECT_EQ(json["textures"][1]["alphaBlend"], 1);
  EXPECT_EQ(json["nodeCount"], 4);
  // The base box reaches 2 on each axis. The arm's triangle has y from 0 to 1 and is moved up by
  // 5, which gives 6. The hand, moved by 5 once more, would reach 11, so 6 also shows that it is
  // left out.
  EXPECT_EQ(json["box"]["max"], nlohmann::json({2, 6, 2}));
  EXPECT_EQ(json["box"]["min"], nlohmann::json({0, 0, 0}));

  const nlohmann::json& nodes = json["nodes"];
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0]["linkName"], "base");
  EXPECT_EQ(nodes[0]["isSingle"], false);
  EXPECT_EQ(nodes[0]["children"], nlohmann::json({1}));
  // The total keeps the skipped face and the one with a bad slot.
  EXPECT_EQ(nodes[0]["faceCount"], 12);
  EXPECT_EQ(nodes[0]["facesSkipped"], 1);
  EXPECT_EQ(nodes[0]["facesWithSlotOutOfRange"], 1);
  EXPECT_TRUE(nodes[0]["textureSlots"][1]["name"].is_null());
  EXPECT_EQ(nodes[1]["parent"], 0);
  EXPECT_EQ(nodes[1]["rotKeyCount"], 2);
  EXPECT_EQ(nodes[1]["keyFrames"], nlohmann::json({0, 2000}));
  EXPECT_EQ(nodes[1]["textureSlots"][0]["name"], "glass.tga");
  EXPECT_EQ(nodes[2]["parent"], 1);
  EXPECT_EQ(nodes[2]["depth"], 2);
  EXPECT_FALSE(nodes[2].contains("box"));  // only the root and its children have one
  EXPECT_TRUE(nodes[3]["parent"].is_null());
  EXPECT_TRUE(nodes[3]["depth"].is_null());  // never drawn
  // A node that is never drawn still has its own data described.
  EXPECT_EQ(nodes[3]["vertexCount"], 3);
}

TEST(RsmInspect, GameFolderCanBeGivenAndFloatsAreShort) {
  TempDir game, elsewhere;
  game.Write("data/texture/wall.bmp", MakeBmp24(1, 1, {255, 0, 0}));
  RsmFile file;
  file.textures = {"wall.bmp"};
  RsmFileNode node;
  node.name = "main";
  node.textureIndices = {0};
  node.scale = {0.1f, 1, 1};
  file.nodes = {node};
  // The model lies outside the game folder, so its texture can be found only through
  // --game-folder.
  elsewhere.Write("m.rsm", MakeRsm(file));

  ToolRun run = Inspect("--game-folder " + Quoted(game.Path()) + " " + Quoted(elsewhere / "m.rsm"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  nlohmann::json json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["textures"][0]["found"], true);
  // The raw text is searched because parsing would hide how the number was written: 0.1f widened
  // to double prints as 0.10000000149011612. The spaces after the commas also hold the array to
  // one line.
  EXPECT_NE(run.output.find("[0.1, 1.0, 1.0]"), std::string::npos) << run.output;
}

// A texture that lives only in the game folder's archive is found, as the viewer finds it.
TEST(RsmInspect, TexturesInTheFoldersArchiveAreFound) {
  TempDir game;
  // No loose data/texture folder is written, so the archive is the one place packed.bmp can come
  // from. Entries carry the full path with backslashes, while the model gives the bare name.
  game.Write("data.grf", MakeGrf(0x200, {{"data\\texture\\packed.bmp", MakeBmp24(1, 1, {255, 0, 0})}}).bytes);
  RsmFile file;
  file.textures = {"packed.bmp", "absent.bmp"};
  RsmFileNode node;
  node.name = "main";
  node.textureIndices = {0, 1};
  file.nodes = {node};
  game.Write("data/model/m.rsm", MakeRsm(file));

  ToolRun run = Inspect("--game-folder " + Quoted(game.Path()) + " " + Quoted(game / "data/model/m.rsm"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  nlohmann::json json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["textures"][0]["found"], true);
  EXPECT_EQ(json["textures"][1]["found"], false);
}

TEST(RsmInspect, DescribesGroundFiles) {
  TempDir game;
  GndFile gnd;
  gnd.width = 2;
  gnd.height = 1;
  gnd.textures = {"floor.bmp"};
  gnd.surfaces = {WholeTextureSurface(0)};
  // The file has a single surface, index 0. The first cell's top uses it. The second cell's top
  // asks for 7, which counts as out of range and not as a top, so withTop is 1 and not 2. The
  // heights of both cells together run from -5 to 4.
  gnd.cells = {MakeGroundCell(1, 2, 3, 4, 0), MakeGroundCell(-5, 0, 0, 0, 7, -1, 0)};
  game.Write("data/field.gnd", WriteGnd(gnd));
  ToolRun run = Inspect(Quoted(game / "data/field.gnd"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  nlohmann::json json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["kind"], "ground");
  EXPECT_EQ(json["width"], 2);
  EXPECT_EQ(json["textures"][0]["name"], "floor.bmp");
  EXPECT_EQ(json["cells"]["withTop"], 1);
  EXPECT_EQ(json["cells"]["withRight"], 1);
  EXPECT_EQ(json["cells"]["surfaceIndexOutOfRange"], 1);
  EXPECT_EQ(json["heights"]["min"], -5);
  EXPECT_EQ(json["heights"]["max"], 4);
}

// Exit code 1 means the file could not be described, 2 that the command line was incomplete, and 0
// that help was asked for.
TEST(RsmInspect, AnswersFilesItCannotDescribe) {
  TempDir dir;
  EXPECT_EQ(Inspect(Quoted(dir / "missing.rsm")).exitCode, 1);
  EXPECT_EQ(Inspect(Quoted(dir / "missing.rsw")).exitCode, 1);
  EXPECT_EQ(Inspect("").exitCode, 2);
  EXPECT_EQ(Inspect("--help").exitCode, 0);
}

struct RefusedCase {
  const char* name;
  // Apart from second-generation models, the extension decides which kind is expected, so the same
  // bytes can be refused for different reasons under different names.
  const char* file;
  std::vector<uint8_t> bytes;
  const char* reason;  // after the file's path
};

// A file that is not of its kind or of a version the readers know: exit code 1
// and one line naming the file and why, instead of JSON made of garbage.
TEST(RsmInspect, RefusesFilesTheReadersDoNotRead) {
  std::vector<uint8_t> garbage(1000);
  uint32_t seed = 1000;
  // A fixed seed makes the same bytes on each run. Unsigned arithmetic wraps, and bits 16 to 23
  // are kept: from 1000 the first seed is 4003629569, whose byte is 162, which is not the G of
  // GRSM.
  for (uint8_t& b : garbage) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  std::vector<uint8_t> newerWorld = MakeRsw(RswFile());
  // Bytes 4 and 5 are the major and minor version, after the four letters that name the kind.
  newerWorld[4] = 2;
  newerWorld[5] = 9;
  std::vector<uint8_t> olderGround = WriteGnd(FlatGnd(1, 1, {}));
  olderGround[5] = 6;
  std::vector<uint8_t> olderGat = WriteGat(FlatGat(1, 1));
  olderGat[5] = 1;
  const RefusedCase cases[] = {
      {"garbage model", "x.rsm", garbage, " is not a model file: it does not begin with GRSM"},
      {"world of version 2.9", "data/w.rsw", newerWorld,
       " is a world file of version 2.9, which this viewer cannot read (it reads versions 1.9, 2.0, 2.1, 2.2, 2.3, "
       "2.4, 2.5, 2.6 and 2.7)"},
      {"ground of version 1.6", "data/g.gnd", olderGround,
       " is a ground file of version 1.6, which this viewer cannot read (it reads versions 1.7, 1.8 and 1.9)"},
      {"world where a ground should be", "data/g.gnd", MakeRsw(RswFile()),
       " is not a ground file: it does not begin with GRGN"},
      {"ground where a GAT should be", "data/g.gat", olderGround, " is not a GAT file: it does not begin with GRAT"},
      {"GAT of version 1.1", "data/g.GAT", olderGat,
       " is a GAT file of version 1.1, which this viewer cannot read (it reads versions 1.2 and 1.3)"},
  };
  // A fresh folder for each case keeps a file of an earlier one from being picked up. The .GAT
  // case shows that the case of the extension does not matter.
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write(c.file, c.bytes);
    ToolAnswer answer = InspectWithErrors(Quoted(dir / c.file));
    EXPECT_EQ(answer.exitCode, 1);
    EXPECT_EQ(answer.output, "");
    EXPECT_EQ(answer.errors, "morvic-inspect: " + (dir / c.file) + c.reason + "\n");
  }
}

// A model the world can't use does not fail the run: the exit code stays 0 and the reason goes
// into that model's entry. The reason begins with the name the world gives, not with the path on
// disk.
TEST(RsmInspect, AWorldsModelThatIsNotAModelFileIsNotLoaded) {
  TempDir game;
  std::vector<uint8_t> newer = MakeRsm(RsmFile());
  newer[4] = 2;
  newer[5] = 4;
  game.Write("data/model/new.rsm", newer);
  RswFile world;
  // No such ground is written, so a missing ground must be reported in the same way, without
  // failing the run.
  world.groundName = "none.gnd";
  world.objects = {RswObject{"new.rsm"}};
  game.Write("data/w.rsw", MakeRsw(world));
  ToolRun run = Inspect(Quoted(game / "data/w.rsw"));
  ASSERT_EQ(run.exitCode, 0);
  nlohmann::json json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["models"][0]["loaded"], false);
  EXPECT_EQ(json["models"][0]["problem"],
            "new.rsm is a model file of version 2.4, which this viewer cannot read (it reads versions 1.4, 1.5, 2.2 "
            "and 2.3)");
  EXPECT_EQ(json["ground"]["problem"], "Can't open none.gnd: No such file or directory");
}

// Given as a relative path or not given at all, the game folder comes out absolute.
TEST(RsmInspect, GameFolderIsAbsoluteInEveryMode) {
  TempDir game;
  RsmFile model;
  model.nodes = {RsmFileNode()};
  game.Write("data/model/m.rsm", MakeRsm(model));
  game.Write("data/g.gnd", WriteGnd(FlatGnd(1, 1, {})));
  RswFile world;
  world.groundName = "g.gnd";
  game.Write("data/w.rsw", MakeRsw(world));
  // The child process inherits this directory, which is what makes the relative paths below
  // resolve. Declared after game, it is destroyed before game, so the directory is no longer in
  // use when the folder goes.
  ScopedCurrentDirectory current(game.Path());
  // The last case also needs the path tidied: data/.. must come out as the game folder itself, not
  // as a longer path that leads there.
  for (const char* arguments : {"data/model/m.rsm", "data/g.gnd", "data/w.rsw", "--game-folder . data/model/m.rsm",
                                "--game-folder data/.. data/g.gnd"}) {
    SCOPED_TRACE(arguments);
    ToolRun run = Inspect(arguments);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(run.output)["gameFolder"], game.Path());
  }
}

TEST(RsmInspect, DescribesAWorldItsModelsAndInstancesAndLeavesNoLog) {
  TempDir game, elsewhere;
  RsmFile model;
  RsmFileNode node;
  node.name = "crate";
  AddBox(node, {0, 0, 0}, {4, 2, 4});
  model.nodes = {node};
  game.Write("data/model/props/crate.rsm", MakeRsm(model));
  RswFile world;
  RswObject crate;
  crate.modelName = "props\\crate.rsm";
  crate.position[0] = 12;
  RswObject missing = crate;
  missing.modelName = "props\\missing.rsm";
  // The crate is placed twice around a missing model. Models are listed once each in order of
  // first use, so there are two entries, and the third instance points back to model 0.
  world.objects = {crate, missing, crate};
  game.Write("data/town.rsw", MakeRsw(world));

  // Run from an empty folder, so a log written to the current directory would land there and not
  // among the game's files.
  ScopedCurrentDirectory current(elsewhere.Path());
  ToolRun run = Inspect(Quoted(game / "data/town.rsw"));
  ASSERT_EQ(run.exitCode, 0);
  nlohmann::json json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["kind"], "world");
  // Instances of a model that could not be opened are counted too.
  EXPECT_EQ(json["instanceCount"], 3);
  ASSERT_EQ(json["models"].size(), 2u);
  EXPECT_EQ(json["models"][0]["name"], "props\\crate.rsm");
  EXPECT_EQ(json["models"][0]["loaded"], true);
  EXPECT_EQ(json["models"][0]["instances"], 2);
  EXPECT_EQ(json["models"][0]["nodeCount"], 1);
  EXPECT_EQ(json["models"][1]["loaded"], false);
  EXPECT_EQ(json["models"][1]["problem"], "Can't open props\\missing.rsm: No such file or directory");
  EXPECT_EQ(json["instances"][2]["model"], 0);
  EXPECT_EQ(json["instances"][2]["position"][0], 12);
  // The tool writes no model log, here or anywhere.
  EXPECT_EQ(elsewhere.Read("sortie.txt"), "");
}

}  // namespace

namespace {

// Newer worlds: the version, the build, which reading of a disputed layout was
// used, and the objects that are not models, each listed.
TEST(RsmInspect, TellsAWorldsVersionLayoutAndItsOtherObjects) {
  // The two flags tell the writer how to lay out the file, and layout is the reading the program
  // must arrive at by itself.
  struct LayoutCase {
    uint8_t minor;
    uint32_t build;
    bool headerAs25;
    bool modelByte;
    const char* layout;
    bool headerList = true;  // 2.7
  };
  // Version and build alone can't settle these: 2.4 build 9 and 2.6 build 170 each appear twice
  // with different bytes. 170 lies between 162 and 186, so the model byte is there under the first
  // reading and absent under the second. 248 is past both, so either would fit, and the one from
  // 162 is the expected answer.
  const LayoutCase cases[] = {
      {1, 0, false, false, "2.1"},
      {4, 9, false, false, "2.4 as 2.2"},
      {4, 9, true, false, "2.4 as 2.5"},
      {6, 170, false, true, "2.6 model byte from build 162"},
      {6, 170, false, false, "2.6 model byte from build 186"},
      {7, 248, false, true, "2.6 model byte from build 162"},
      {7, 248, false, true, "2.6 model byte from build 162, 2.7 without the list before the objects", false},
  };
  // Shared by all cases: each writes its world over the one before, under the same name.
  TempDir game;
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.layout);
    RswFile world;
    world.minor = c.minor;
    world.build = c.build;
    world.headerAs25 = c.headerAs25;
    world.modelByte = c.modelByte;
    if (!c.headerList) world.headerList.reset();
    world.emptyRecordAtEnd = false;
    RswObject model{"house.rsm"};
    model.modelWord = -16711936;  // FF 00 FF 00
    RswObject light, sound, effect;
    light.type = static_cast<int32_t>(RswObjectType::Light);
    light.name = "lamp";
    light.range = 30;
    sound.type = static_cast<int32_t>(RswObjectType::Sound);
    sound.waveName = "bell.wav";
    effect.type = static_cast<int32_t>(RswObjectType::Effect);
    effect.effectId = 47;
    // The models stand first and fourth, with other kinds between them, so instances[1] is the
    // fourth object. A record read with the wrong length would upset everything after it.
    world.objects = {model, sound, light, model, effect};
    // house.rsm is never written, yet both models count as placed and none as skipped.
    game.Write("data/w.rsw", MakeRsw(world));
    ToolRun run = Inspect(Quoted(game / "data/w.rsw"));
    ASSERT_EQ(run.exitCode, 0);
    nlohmann::json json = nlohmann::json::parse(run.output);
    EXPECT_EQ(json["version"], "2." + std::to_string(c.minor));
    EXPECT_EQ(json["layout"], c.layout);
    EXPECT_EQ(json["objectListEndsExactly"], true);
    EXPECT_EQ(json["instanceCount"], 2);
    EXPECT_EQ(json["objects"],
              (nlohmann::json{{"count", 5}, {"placedModels", 2}, {"skippedModels", 0}, {"lights", 1}, {"sounds", 1},
                              {"effects", 1}}));
    EXPECT_EQ(json["lights"][0]["name"], "lamp");
    EXPECT_EQ(json["lights"][0]["range"], 30);
    EXPECT_EQ(json["sounds"][0]["wave"], "bell.wav");
    EXPECT_EQ(json["effects"][0]["effectId"], 47);
    // Water is in the world before 2.6, in its ground after.
    EXPECT_EQ(json.contains("water"), c.minor < 6);
    // The byte and the word after a model's collision type, where its record has them.
    EXPECT_EQ(json["instances"][1].contains("modelByte"), c.modelByte);
    // value gives 0 when the key is absent, so one line covers the versions without the word as
    // well.
    EXPECT_EQ(json["instances"][1].value("modelWord", 0), c.minor >= 7 ? -16711936 : 0);
    if (c.minor >= 7 && c.headerList) {
      EXPECT_EQ(json["headerList"], (nlohmann::json{{"count", 4}, {"values", {-68633, -1, -1, -1}}}));
    } else {
      EXPECT_FALSE(json.contains("headerList"));
    }
  }
}

// A GAT file alone: its size, its cells per type (the water bit masked off) and
// its water cells; one cut short says so.
TEST(RsmInspect, DescribesAGatFile) {
  TempDir game;
  // This flat GAT has four cells of type 0 and four of type 1. Cell 0 becomes type 5, which leaves
  // three of type 0. The two water cells keep their place in the type counts.
  GatFile gat = FlatGat(4, 2, true);
  gat.cells[0].type = 5;
  gat.cells[1].water = true;  // type 1 in water
  gat.cells[2].water = true;  // type 0 in water
  game.Write("data/town.gat", WriteGat(gat));
  ToolRun run = Inspect(Quoted(game / "data/town.gat"));
  ASSERT_EQ(run.exitCode, 0);
  nlohmann::json json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["kind"], "gat");
  EXPECT_EQ(json["version"], "1.3");
  EXPECT_EQ(json["width"], 4);
  EXPECT_EQ(json["height"], 2);
  EXPECT_EQ(json["cellCount"], 8);
  EXPECT_EQ(json["types"], (nlohmann::json{{"0", 3}, {"1", 4}, {"5", 1}}));
  EXPECT_EQ(json["waterCells"], 2);
  EXPECT_FALSE(json.contains("warning"));

  std::vector<uint8_t> cut = WriteGat(gat);
  // 30 bytes are more than one cell and no more than two, so 8 cells become 6 and a partly kept
  // cell is not counted. The run still succeeds, with a warning.
  cut.resize(cut.size() - 30);
  game.Write("data/cut.gat", cut);
  run = Inspect(Quoted(game / "data/cut.gat"));
  ASSERT_EQ(run.exitCode, 0);
  json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["cellCount"], 6);
  EXPECT_EQ(json["warning"], "ends after 6 of its 4 x 2 cells");
}

// A world names its GAT in its header: found and read, missing, or not a GAT file.
TEST(RsmInspect, NamesAWorldsGatAndWhetherItWasFound) {
  struct GatCase {
    const char* name;
    const char* gatName;
    std::vector<uint8_t> bytes;  // written as data/town.gat when not empty
    // Compared as a whole, so an unexpected key fails the case as much as a wrong value does.
    nlohmann::json gat;
  };
  // The last case shows that found speaks only of the file being there: it is true next to a
  // problem, and then no version or size is given.
  const GatCase cases[] = {
      {"found", "town.gat", WriteGat(FlatGat(6, 4)),
       {{"name", "town.gat"}, {"found", true}, {"version", "1.3"}, {"width", 6}, {"height", 4}}},
      {"missing", "other.gat", {}, {{"name", "other.gat"}, {"found", false}}},
      {"not a GAT file", "town.gat", WriteGnd(FlatGnd(1, 1, {})),
       {{"name", "town.gat"},
        {"found", true},
        {"problem", "town.gat is not a GAT file: it does not begin with GRAT"}}},
  };
  for (const GatCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir game;
    if (!c.bytes.empty()) game.Write("data/town.gat", c.bytes);
    RswFile world;
    world.gatName = c.gatName;
    game.Write("data/town.rsw", MakeRsw(world));
    ToolRun run = Inspect(Quoted(game / "data/town.rsw"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(run.output)["gat"], c.gat);
  }
}

TEST(RsmInspect, TellsAGroundsWaterZones) {
  TempDir game;
  GndFile ground = FlatGnd(2, 2, {});
  ground.minor = 9;
  ground.waterColumns = 2;
  ground.waterRows = 1;
  // One entry for each zone, 2 columns by 1 row. Level and type differ between the two, so reading
  // the first zone twice would be noticed.
  ground.waterZones = {WaterSettings{5, 1, 1, 2, 50, 3}, WaterSettings{7, 2, 1, 2, 50, 3}};
  game.Write("data/g.gnd", WriteGnd(ground));
  ToolRun run = Inspect(Quoted(game / "data/g.gnd"));
  ASSERT_EQ(run.exitCode, 0);
  nlohmann::json json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["version"], "1.9");
  EXPECT_EQ(json["water"]["columns"], 2);
  ASSERT_EQ(json["water"]["zones"].size(), 2u);
  EXPECT_EQ(json["water"]["zones"][1]["level"], 7);
  EXPECT_EQ(json["water"]["zones"][1]["type"], 2);
}

}  // namespace
