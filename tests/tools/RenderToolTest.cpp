// morvic-render as a user runs it, without a display: pictures of the viewer's
// camera, map images of a generated ground, the batch over the demo folder with
// a damaged model in it and the command lines it refuses. (The video drivers the
// environment may name are tried in the end-to-end tests, with an X server.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/GrfWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/HouseField.h"
#include "tests/support/PictureFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"
#include "tests/support/x11/RenderRun.h"
#include "tools/render/ContactSheet.h"

namespace {

namespace fs = std::filesystem;

// Tells how much of a picture is drawn on rather than left bright. A pixel counts when at least
// one of its channels is below 200, so (255, 0, 0) counts and (210, 220, 230) does not. The walk
// goes in steps of three bytes, one RGB pixel at a time. An empty picture gives 0.0 instead of
// dividing by zero, so the tests that ask for more than some share fail on it.
double ColouredShare(const PictureFile& png) {
  size_t coloured = 0;
  for (size_t i = 0; i < png.rgb.size(); i += 3)
    coloured += png.rgb[i] < 200 || png.rgb[i + 1] < 200 || png.rgb[i + 2] < 200;
  return png.rgb.empty() ? 0.0 : double(coloured) / double(png.rgb.size() / 3);
}

// The demo folder is written once and shared by the suite's tests through a static pointer, while
// work is a member and so is new for each test. A test must therefore leave game as it found it;
// one that needs a changed folder copies it first, as the batch of models does.
class RenderDemoFolder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game = new TempDir();
    ASSERT_TRUE(WriteDemoFolder(game->Path()));
  }
  static void TearDownTestSuite() {
    // Runs after the suite's last test. The pointer is cleared so that a repeated run of the suite
    // starts again from null.
    delete game;
    game = nullptr;
  }
  static TempDir* game;
  TempDir work;
};
// A static data member that is not inline needs this one definition outside the class; it stays
// null until SetUpTestSuite runs.
TempDir* RenderDemoFolder::game = nullptr;

TEST_F(RenderDemoFolder, DrawsTheViewersFirstPictureWithNoDisplay) {
  RenderRun run = RunRender({game->Path(), "data/ruins.rsw", "-o", work / "ruins.png"}, work.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  PictureFile png = LoadPictureFile(work / "ruins.png");
  // No --size is given, so these are the dimensions the tool falls back on.
  EXPECT_EQ(png.width, 800);
  EXPECT_EQ(png.height, 600);
  EXPECT_GT(ColouredShare(png), 0.35);
}

// Options that leave the first picture as it is, and options that must change it.
TEST_F(RenderDemoFolder, CameraFogAndCullingOptionsActOnThePicture) {
  // The picture drawn without options is the reference that each case below is compared with, byte
  // for byte.
  ASSERT_EQ(RunRender({game->Path(), "data/ruins.rsw", "-o", work / "default.png"}, work.Path()).exitCode, 0);
  const PictureFile reference = LoadPictureFile(work / "default.png");
  struct Case {
    std::vector<std::string> options;
    bool samePicture;
  };
  // The first four restate a default or ask for something that can't be seen in this picture, so
  // the bytes must be equal. The last four each move away from the default: no fog, then one
  // changed --camera number at a time, the fourth, the fifth and the second.
  const Case cases[] = {
      {{"--camera", "0,0,1,0,0"}, true},
      {{"--fog", "on"}, true},
      {{"--draw-all"}, true},  // culling only leaves out what can't be seen
      {{"--time", "0"}, true},
      {{"--fog", "off"}, false},
      {{"--camera", "0,0,1,0.5,0"}, false},
      {{"--camera", "0,0,1,0,-0.3"}, false},
      {{"--camera", "0,40,1,0,0"}, false},
  };
  for (const Case& c : cases) {
    // Each case writes to the same other.png. The exit code is asserted before the file is loaded,
    // so a failed run ends the test instead of comparing the picture left by the case before.
    std::vector<std::string> arguments = {game->Path(), "data/ruins.rsw", "-o", work / "other.png"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    RenderRun run = RunRender(arguments, work.Path());
    ASSERT_EQ(run.exitCode, 0) << c.options[0] << ": " << run.errors;
    PictureFile png = LoadPictureFile(work / "other.png");
    // Without this check a case that expects a different picture would also pass on an empty one
    // or one of another size, since the vectors would differ for the wrong reason.
    ASSERT_EQ(png.rgb.size(), reference.rgb.size());
    EXPECT_EQ(png.rgb == reference.rgb, c.samePicture) << c.options[0] << " " << c.options.back();
  }
}

TEST_F(RenderDemoFolder, SizeSetsThePicturesSize) {
  RenderRun run = RunRender({game->Path(), "data/meadow.rsw", "--size", "320x200", "-o", work / "small.png"}, work.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  PictureFile png = LoadPictureFile(work / "small.png");
  EXPECT_EQ(png.width, 320);
  EXPECT_EQ(png.height, 200);
}

// Every model of the demo and a damaged one: the damaged one is listed with its
// reason, the others are drawn, and the exit code tells that one failed.
TEST_F(RenderDemoFolder, BatchOfModelsWritesPicturesIndexAndSheet) {
  // The damaged model goes into a copy, because the shared demo folder is also used by the other
  // tests of this suite.
  TempDir folder;
  fs::copy(game->Path(), folder.Path(), fs::copy_options::recursive);
  folder.Write("data/model/broken.rsm", std::string("NOTAMODEL, whatever it says"));
  const std::string out = work / "models";
  RenderRun run = RunRender({folder.Path(), "--all", "models", "-o", out}, work.Path());
  // One failed file makes the whole batch exit with 1, although the pictures, the index and the
  // sheet are still written and are checked below.
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  // Standard error is no terminal here: a plain line per file.
  EXPECT_NE(run.errors.find("data/model/broken.rsm failed:"), std::string::npos) << run.errors;

  std::ifstream in(out + "/index.json");
  ASSERT_TRUE(in) << run.errors;
  // With the last argument false the parser throws nothing on bad JSON but returns a discarded
  // value, which the next line turns into a test failure.
  nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(index.is_discarded());
  const auto& files = index["files"];
  // Besides showing that the batch found the models, this keeps the column count below from being
  // zero, which would make the row calculation divide by zero.
  ASSERT_GE(files.size(), 10u);
  EXPECT_EQ(index["failed"], 1);
  // The loop only checks the entries it meets, so a batch that left the damaged file out of its
  // index would pass unnoticed without this flag.
  bool sawBroken = false;
  for (const auto& entry : files) {
    const std::string file = entry["file"];
    if (file == "data/model/broken.rsm") {
      sawBroken = true;
      // A failed entry has a null picture and an error text; a drawn one has it the other way
      // round, with a null error and the name of a picture beside the index.
      EXPECT_TRUE(entry["picture"].is_null());
      EXPECT_NE(entry["error"].get<std::string>().find("is not a model file"), std::string::npos) << entry.dump();
      continue;
    }
    ASSERT_TRUE(entry["error"].is_null()) << entry.dump();
    EXPECT_GT(entry["triangles"].get<int>(), 0) << file;
    EXPECT_TRUE(entry["texturesMissing"].empty()) << file;
    PictureFile png = LoadPictureFile(out + "/" + entry["picture"].get<std::string>());
    ASSERT_FALSE(png.rgb.empty()) << file;
    EXPECT_GT(ColouredShare(png), 0.01) << file << ": the model must fill part of its picture";
  }
  EXPECT_TRUE(sawBroken);

  PictureFile sheet = LoadPictureFile(out + "/sheet.png");
  // A batch smaller than one full row makes a narrower sheet. Rows are rounded up: 11 files in 4
  // columns, for instance, would need (11 + 3) / 4 = 3 rows. The count includes the damaged model,
  // so it takes up a cell too.
  const int columns = std::min<int>(static_cast<int>(files.size()), Sheet::Columns);
  const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
  EXPECT_EQ(sheet.width, columns * Sheet::CellWidth);
  EXPECT_EQ(sheet.height, rows * Sheet::CellHeight);
  // Names are written under the pictures: dark pixels in the first label strip.
  int dark = 0;
  // Looks at the first cell only, from below its thumbnail to the cell's lower edge. The size
  // checks above don't stop the test when they fail, so the loop also ends at the sheet's real
  // height to keep from reading past it.
  for (int y = Sheet::Margin + Sheet::ThumbHeight; y < Sheet::CellHeight && y < sheet.height; ++y)
    for (int x = 0; x < Sheet::CellWidth; ++x) dark += sheet.At(x, y)[0] < 100;
  EXPECT_GT(dark, 20);
}

TEST_F(RenderDemoFolder, BatchOfWorldsDrawsMapImages) {
  const std::string out = work / "worlds";
  // A batch of worlds takes --pixels-per-cell without --top, which a single file does not:
  // RefusesWhatItDoesNotTake expects that to be turned down.
  RenderRun run = RunRender({game->Path(), "--all", "worlds", "--pixels-per-cell", "2", "-o", out}, work.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::ifstream in(out + "/index.json");
  nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(index.is_discarded());
  EXPECT_EQ(index["files"].size(), 3u);
  for (const auto& entry : index["files"]) {
    PictureFile png = LoadPictureFile(out + "/" + entry["picture"].get<std::string>());
    EXPECT_GT(ColouredShare(png), 0.9) << entry.dump();  // ground everywhere, no fog
  }
}

// A ground whose four quarters carry four plain textures: seen from straight above,
// rows run up the picture and columns to the right, each cell pixelsPerCell wide.
TEST(RenderTopView, QuartersOfAGroundShowTheirColours) {
  TempDir game, work;
  const std::vector<std::string> names = {"red.bmp", "green.bmp", "blue.bmp", "yellow.bmp"};
  const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  // The index t has to mean the same thing throughout: texture t, surface t, colour t and quarter
  // t. The check at the end looks up the expected colour by quarter number alone.
  for (size_t t = 0; t < names.size(); ++t) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 8 * 8; ++i) rgb.insert(rgb.end(), colours[t], colours[t] + 3);
    game.Write("data/texture/" + names[t], MakeBmp24(8, 8, rgb));
  }
  GndFile gnd;
  gnd.width = 16;
  gnd.height = 10;
  gnd.textures = names;
  // Surface t shows texture t, so a cell picks its colour by the surface number it is given. In
  // the loop below, row 7 and column 3 give 2 + 0 = 2, which is blue, and row 2 and column 12 give
  // 0 + 1 = 1, which is green.
  for (uint16_t t = 0; t < 4; ++t) gnd.surfaces.push_back(WholeTextureSurface(t));
  // Quarter 0 the low rows and columns, 1 the low rows and high columns, 2 and 3 above them.
  for (int32_t r = 0; r < gnd.height; ++r)
    for (int32_t c = 0; c < gnd.width; ++c)
      gnd.cells.push_back(MakeGroundCell(0, 0, 0, 0, (r >= gnd.height / 2 ? 2 : 0) + (c >= gnd.width / 2 ? 1 : 0)));
  game.Write("data/quarters.gnd", WriteGnd(gnd));

  const int pixelsPerCell = 3;
  RenderRun run = RunRender({game.Path(), "data/quarters.gnd", "--top", "--pixels-per-cell", std::to_string(pixelsPerCell),
                       "-o", work / "top.png"},
                      work.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  PictureFile png = LoadPictureFile(work / "top.png");
  // 16 x 10 cells at 3 pixels each make a picture of 48 x 30. A margin around the ground or a
  // cropped edge would change these numbers.
  ASSERT_EQ(png.width, gnd.width * pixelsPerCell);
  ASSERT_EQ(png.height, gnd.height * pixelsPerCell);
  struct Quarter {
    int x, y;  // a point well inside it, in the picture
    int colour;
  };
  const int w = png.width, h = png.height;
  // Picture y runs down while ground rows run up, so the low rows are looked for at 3 * h / 4. For
  // quarter 0 that is the point (12, 22), which lies in row 2 and column 4; quarter 2 is read at
  // (12, 7), in row 7.
  const Quarter quarters[] = {
      {w / 4, 3 * h / 4, 0}, {3 * w / 4, 3 * h / 4, 1}, {w / 4, h / 4, 2}, {3 * w / 4, h / 4, 3}};
  for (const Quarter& q : quarters) {
    const uint8_t* pixel = png.At(q.x, q.y);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(pixel[c], colours[q.colour][c], 2) << "quarter " << q.colour << " channel " << c;
  }
  // Every pixel is ground: the map image covers the whole ground and nothing else.
  EXPECT_NEAR(ColouredShare(png), 1.0, 1e-9);
}

// A command line that is refused exits with 2, apart from the 1 used for a file that fails. The
// game folder named here is never created, so these refusals must come before anything is read
// from it.
TEST(RenderCommandLine, RefusesWhatItDoesNotTake) {
  TempDir work;
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  // Each case pairs a command line with a part of the message it must give. The two --camera cases
  // fail differently: the first has too few numbers, while the second has all five but a last one
  // out of range.
  const Case cases[] = {
      {{"game", "data/a.rsw"}, "-o OUT.png is missing"},
      {{"game", "-o", "x.png"}, "give a game folder and a file"},
      {{"game", "a.rsw", "-o", "x.png", "--size", "0x10"}, "--size takes WxH"},
      {{"game", "a.rsw", "-o", "x.png", "--size", "99999x10"}, "--size takes WxH"},
      {{"game", "a.rsw", "-o", "x.png", "--camera", "1,2,3"}, "--camera takes"},
      {{"game", "a.rsw", "-o", "x.png", "--camera", "0,0,1,0,2"}, "--camera takes"},
      {{"game", "a.rsw", "-o", "x.png", "--fog", "thick"}, "--fog takes on or off"},
      {{"game", "a.rsw", "-o", "x.png", "--pixels-per-cell", "4"}, "--pixels-per-cell goes with --top"},
      {{"game", "a.rsw", "-o", "x.png", "--top", "--pixels-per-cell", "0"}, "--pixels-per-cell takes"},
      {{"game", "--all", "textures", "-o", "dir"}, "--all takes models, worlds or grounds"},
      {{"game", "--all", "models", "--camera", "0,0,1,0,0", "-o", "dir"}, "a batch frames every picture itself"},
      {{"game", "a.rsw", "-o", "x.png", "--zoom"}, "unknown option --zoom"},
      {{"game", "a.rsw", "-o", "x.bmp", "--minimap", "--size", "300x240"}, "a minimap is square"},
      {{"game", "a.rsw", "-o", "x.bmp", "--minimap", "--top"}, "--minimap frames the whole map itself"},
      {{"game", "--all", "models", "--minimap", "-o", "dir"}, "--minimap draws worlds and grounds"},
  };
  for (const Case& c : cases) {
    RenderRun run = RunRender(c.arguments, work.Path());
    EXPECT_EQ(run.exitCode, 2) << c.says;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
  }
}

TEST(RenderCommandLine, AFileThatCantBeReadIsToldAndNoPictureWritten) {
  TempDir game, work;
  // The signature is right, so the file gets as far as its version, the two bytes 9 and 9 that are
  // told as 9.9. The space after the second escape matters, since a hex escape takes in every hex
  // digit that follows it.
  game.Write("data/model/broken.rsm", std::string("GRSM\x09\x09 of a version nobody wrote"));
  struct Case {
    std::string file, says;
  };
  const Case cases[] = {
      {"data/nothing.rsw", "Can't open"},
      {"data/model/broken.rsm", "broken.rsm is a model file of version 9.9"},
  };
  for (const Case& c : cases) {
    RenderRun run = RunRender({game.Path(), c.file, "-o", work / "x.png"}, work.Path());
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    // Both cases name the same output in a fresh folder, so a file found here can only come from a
    // run that failed and still wrote something.
    EXPECT_FALSE(fs::exists(work / "x.png"));
  }
}

// A world of a ground and two houses, with an archive beside it (empty when
// there is nothing to put in it).
void WriteWorldOfTwoHouses(const TempDir& game, const std::string& groundTexture, const std::string& readModel,
                           const std::string& unreadModel, const std::vector<GrfWriterEntry>& archived) {
  game.Write("data/field.gnd", WriteGnd(FlatGnd(4, 4, {groundTexture})));
  // The readable model is a loose file in the folder. The unread one is never written here, so it
  // is either missing or held only by the archive, as the caller chooses.
  if (!readModel.empty()) game.Write("data/model/" + readModel, HouseModel({}));
  RswFile world;
  world.groundName = "field.gnd";
  world.objects = {RswObject{readModel}, RswObject{unreadModel}};
  game.Write("data/field.rsw", MakeRsw(world));
  // With no entries there is no data.grf at all, so a missing file is reported as missing and no
  // archive comes into the message.
  if (!archived.empty()) game.Write("data.grf", MakeGrf(0x300, archived).bytes);
}

// The records of the last batch of worlds written into work.
nlohmann::json WorldsIndexFiles(const TempDir& work) {
  std::ifstream in(work / "worlds/index.json");
  nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
  // An index that is absent or not valid JSON becomes an empty array, so callers see no records
  // rather than an exception.
  return index.is_discarded() ? nlohmann::json::array() : index["files"];
}

// The first world's record of a batch of the game folder's worlds.
nlohmann::json WorldsIndex(const std::string& gameFolder, const TempDir& work, RenderRun& run) {
  // Each call writes to the same worlds folder, so WorldsIndexFiles gives the records of the
  // latest batch only. The run is handed back through the reference so that callers can print its
  // errors when the record returned is null.
  run = RunRender({gameFolder, "--all", "worlds", "-o", work / "worlds"}, work.Path());
  nlohmann::json files = WorldsIndexFiles(work);
  return files.empty() ? nlohmann::json() : files[0];
}

TEST(RenderNames, KoreanNamesOfMissingFilesAreToldAsText) {
  TempDir game, work;
  // "필드바닥\grass.bmp" and "프론테라\tower.rsm" as the game's files hold them.
  WriteWorldOfTwoHouses(game, "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA\\grass.bmp", "house.rsm",
                        "\xC7\xC1\xB7\xD0\xC5\xD7\xB6\xF3\\tower.rsm", {});
  RenderRun single = RunRender({game.Path(), "data/field.rsw", "-o", work / "field.png"}, work.Path());
  // A missing texture and a missing model are told on standard error, but the world is still drawn
  // and the run counts as a success.
  ASSERT_EQ(single.exitCode, 0) << single.errors;
  EXPECT_NE(single.errors.find("morvic-render: texture not found: 필드바닥\\grass.bmp\n"), std::string::npos)
      << single.errors;
  EXPECT_NE(single.errors.find(
                "morvic-render: model not loaded: Can't open 프론테라\\tower.rsm: No such file or directory\n"),
            std::string::npos)
      << single.errors;

  RenderRun batch;
  nlohmann::json entry = WorldsIndex(game.Path(), work, batch);
  ASSERT_FALSE(entry.is_null()) << batch.errors;
  // The names went in as CP949 bytes and must come out as UTF-8, in the index as on standard
  // error. Comparing the whole array also shows that nothing else is listed.
  EXPECT_EQ(entry["texturesMissing"], nlohmann::json::array({"필드바닥\\grass.bmp"}));
  // The raw string keeps both backslashes, and the JSON parser then reads them as one, which
  // matches the single backslash in the name. Only the tower is listed, so the house was loaded.
  EXPECT_EQ(entry["modelsNotLoaded"],
            nlohmann::json::parse(R"([{"name": "프론테라\\tower.rsm",
                                       "problem": "Can't open 프론테라\\tower.rsm: No such file or directory"}])"));
}

TEST(RenderNames, EncryptedFilesAreToldWithTheirArchive) {
  TempDir game, work;
  // The 12 bytes are the 2 x 2 pixels at three channels each. Names inside the archive are written
  // with backslashes and from data down, while the world names the same files without their
  // folders.
  GrfWriterEntry texture{"data\\texture\\grass.bmp", MakeBmp24(2, 2, std::vector<uint8_t>(12, 90))};
  GrfWriterEntry model{"data\\model\\locked.rsm", {'G', 'R', 'S', 'M'}};
  // The flags must be set before the entries are passed on, because the braced list in the next
  // call copies them.
  texture.tableFlags = model.tableFlags = 0x80;
  WriteWorldOfTwoHouses(game, "grass.bmp", "house.rsm", "locked.rsm", {texture, model});
  // A second world on a ground only the archive holds, encrypted.
  RswFile onLocked;
  onLocked.groundName = "locked.gnd";
  game.Write("data/second.rsw", MakeRsw(onLocked));
  GrfWriterEntry ground{"data\\locked.gnd", WriteGnd(FlatGnd(2, 2, {}))};
  ground.tableFlags = 0x80;
  // This writes data.grf again under the same name, so the texture and the model have to be listed
  // once more beside the new ground.
  game.Write("data.grf", MakeGrf(0x300, {texture, model, ground}).bytes);
  // Begins with a space because each check puts the file's own name in front of it. The same
  // wording is expected on standard error and in the index.
  const std::string says = " in GRF archive \"" + game.Path() + "/data.grf\" is encrypted in a way Morvic cannot read";

  RenderRun single = RunRender({game.Path(), "data/field.rsw", "-o", work / "field.png"}, work.Path());
  ASSERT_EQ(single.exitCode, 0) << single.errors;
  EXPECT_NE(single.errors.find("morvic-render: texture grass.bmp" + says + "\n"), std::string::npos) << single.errors;
  EXPECT_NE(single.errors.find("morvic-render: model not loaded: locked.rsm" + says + "\n"), std::string::npos)
      << single.errors;

  RenderRun batch;
  nlohmann::json entry = WorldsIndex(game.Path(), work, batch);
  ASSERT_FALSE(entry.is_null()) << batch.errors;
  // A texture that is there but encrypted must not also be listed as missing; it has a list of its
  // own that gives the reason.
  EXPECT_TRUE(entry["texturesMissing"].empty()) << entry.dump();
  // The inner braces hold two pairs that start with a string, which the JSON library reads as one
  // object, so this is an array of a single record.
  EXPECT_EQ(entry["texturesEncrypted"],
            nlohmann::json::array({{{"name", "grass.bmp"}, {"problem", "grass.bmp" + says}}}));
  EXPECT_EQ(entry["modelsNotLoaded"], nlohmann::json::array({{{"name", "locked.rsm"}, {"problem", "locked.rsm" + says}}}));
  EXPECT_TRUE(entry["groundProblem"].is_null());
  nlohmann::json files = WorldsIndexFiles(work);
  ASSERT_EQ(files.size(), 2u) << batch.errors;
  // The two worlds come in the order of their names, which is why WorldsIndex returned field.rsw
  // as the first record above.
  EXPECT_EQ(files[1]["file"], "data/second.rsw");
  EXPECT_EQ(files[1]["groundProblem"], "locked.gnd" + says);

  // A world that is itself encrypted is a failure that says so, not a world missing.
  GrfWriterEntry world{"data\\sealed.rsw", MakeRsw(RswFile())};
  world.tableFlags = 0x80;
  // A folder of its own, holding nothing but the archive, makes the encrypted world the only one
  // the batch can find.
  TempDir sealed;
  sealed.Write("data.grf", MakeGrf(0x300, {world}).bytes);
  // The batch goes to the same output folder as before and replaces its index, so the records of
  // the first game folder must have been checked by now.
  nlohmann::json failed = WorldsIndex(sealed.Path(), work, batch);
  ASSERT_FALSE(failed.is_null()) << batch.errors;
  EXPECT_EQ(failed["error"], "sealed.rsw in GRF archive \"" + sealed.Path() + "/data.grf\" is encrypted in a way Morvic cannot read");
}

}  // namespace

