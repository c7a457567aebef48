// Game folders that hold far more than any real one, in the real programs: a
// 60 KB archive whose world places a million-face model 1,432 times, worlds of
// 2,000 to 200,000 placements, a ground of 4096 x 4096 cells, pictures claiming
// 4096 x 4096 in a few bytes. Each loads and draws without a crash, within about
// 2 GiB of memory, and says what it left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/ArgumentFileWriter.h"
#include "tests/support/HeavyScenes.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace {

namespace fs = std::filesystem;

// The bound on what a program may hold at its peak: the scene's drawing budget
// (1 GiB) and its textures' making, over what the driver and the records take.
constexpr long PeakBoundKiB = 2l * 1024 * 1024;

const std::string BudgetNotice = "of memory set aside for drawing it: the rest is drawn more slowly";

struct ViewerRun {
  bool displayed = false;
  int boxes = 0;  // answered as they came
  int exitCode = -1;
  int frames = 0;
  long peakKiB = 0;
  std::string output;
};

// Looking down on the middle of the placements from 600 units up: a few thousand
// of them in view, which a frame draws in well under a second.
const std::string FromAbove = "0,600,0,0,0,0,0,0,-1";

// Morvic on the file for a few seconds of frames (the benchmarks' timed run, from
// the start or from a camera given), then its end: whether the scene was shown,
// how many frames it drew, its peak.
ViewerRun RunViewer(const std::string& gameFolder, const std::string& file, const std::string& camera = "",
                    int timeoutMs = 90000) {
  XServer x;
  ViewerRun run;
  if (!x.Ready()) return run;
  TempDir work;
  fs::copy_file(BinPath("blank.bmp"), work / "blank.bmp");
  WriteArgumentFile(work, gameFolder + "/", gameFolder + "/" + file);
  std::vector<std::string> arguments = {"--benchmark-seconds", "2"};
  if (!camera.empty()) arguments.insert(arguments.end(), {"--benchmark-camera", camera});
  Process viewer(x, BinPath("Morvic"), work.Path(), {}, arguments);
  // A box (a part of the scene that can't be shown) is answered, and the run goes on.
  Window answered = 0;
  bool ended = false;
  for (int waited = 0; !ended && waited < timeoutMs; waited += 50) {
    if (!run.displayed) run.displayed = x.WaitForTitle("Morvic : Displaying", 0);
    const Window box = x.FindWindow("Error", 0);
    if (box && box != answered) {
      ++run.boxes;
      answered = box;
      x.Focus(box);
      x.TapKey("Return");
    }
    ended = viewer.Wait(50, run.exitCode);
  }
  if (!ended) run.exitCode = -1;
  run.peakKiB = viewer.PeakResidentKiB();
  run.output = viewer.Output();
  const size_t line = run.output.find("benchmark: ");
  if (line != std::string::npos) run.frames = std::atoi(run.output.c_str() + line + 11);
  return run;
}

void ExpectDrawnWithinTheBound(const ViewerRun& run) {
  EXPECT_TRUE(run.displayed) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_GE(run.frames, 1) << run.output;
  EXPECT_GT(run.peakKiB, 0);
  EXPECT_LT(run.peakKiB, PeakBoundKiB) << "peak " << run.peakKiB / 1024 << " MiB";
  ::testing::Test::RecordProperty("peakMiB", static_cast<int>(run.peakKiB / 1024));
}

// Its sum of static corners passes what 32 bits hold: before the budget the
// count wrapped, the buffer came out small and filling it crashed all three programs.
TEST(HeavyScenes, AMillionFaceModelPlaced1432TimesFromA60KbArchiveDrawsWithinTheBudget) {
  TempDir game, out;
  ASSERT_LT(WriteMillionFaceArchive(game.Path()), 64u * 1024);

  ViewerRun run = RunViewer(game.Path(), "data/heavy.rsw");
  ExpectDrawnWithinTheBound(run);
  EXPECT_NE(run.output.find(BudgetNotice), std::string::npos) << run.output;

  Process render(BinPath("morvic-render"), {game.Path() + "/", "data/heavy.rsw", "-o", out / "heavy.png"}, out.Path(),
                 EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
  int exitCode = -1;
  ASSERT_TRUE(render.Wait(90000, exitCode));
  EXPECT_EQ(exitCode, 0) << render.Output();
  EXPECT_TRUE(fs::is_regular_file(out / "heavy.png"));
  const std::string errors = render.ErrorOutput();
  EXPECT_NE(errors.find("morvic-render: The scene needs more than the "), std::string::npos) << errors;
  EXPECT_NE(errors.find(BudgetNotice), std::string::npos) << errors;
  EXPECT_LT(render.PeakResidentKiB(), PeakBoundKiB) << "peak " << render.PeakResidentKiB() / 1024 << " MiB";
}

// A model of 1,000 faces placed again and again: 2,000 placements fit the
// budget; 20,000 (a 5 MB world, which took 6.5 GB before) reach it, and the
// instances past it are drawn one by one.
TEST(HeavyScenes, WorldsOf2000And20000PlacementsDrawWithinTheBound) {
  struct Case {
    int placements;
    bool pastTheBudget;
  };
  for (const Case& c : {Case{2000, false}, Case{20000, true}}) {
    SCOPED_TRACE(std::to_string(c.placements) + " placements");
    TempDir game;
    ViewerRun run = RunViewer(game.Path(), WritePlacementsWorld(game.Path(), c.placements), FromAbove);
    ExpectDrawnWithinTheBound(run);
    EXPECT_EQ(run.output.find(BudgetNotice) != std::string::npos, c.pastTheBudget) << run.output;
  }
}

// A 50 MB world that would have asked for 64 GB: about five seconds, most of
// them its load; from the start, where 100,000 of them are in view, a frame
// takes eight seconds.
TEST(HeavyScenes, AWorldOf200000PlacementsDrawsWithinTheBound) {
  TempDir game;
  ViewerRun run = RunViewer(game.Path(), WritePlacementsWorld(game.Path(), 200000), FromAbove);
  ExpectDrawnWithinTheBound(run);
  EXPECT_NE(run.output.find(BudgetNotice), std::string::npos) << run.output;
}

// 470 MB of cells packed into 1 MB, which took 6 GB to draw: refused from its
// header, the world is shown without it.
TEST(HeavyScenes, AGroundOf4096By4096CellsIsRefusedWithAMessage) {
  TempDir game;
  ASSERT_LT(WriteBigGroundArchive(game.Path()), 2u * 1024 * 1024);
  ViewerRun run = RunViewer(game.Path(), "data/big.rsw");
  // The world holds nothing else: its one box says why, and the viewer ends.
  EXPECT_EQ(run.boxes, 1) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_GT(run.peakKiB, 0);
  EXPECT_LT(run.peakKiB, PeakBoundKiB) << "peak " << run.peakKiB / 1024 << " MiB";
  EXPECT_NE(run.output.find("Morvic: big.gnd is larger than any ground file of the game (more than 1024 cells a "
                            "side), and is not read"),
            std::string::npos)
      << run.output;
}

// Forty 18-byte TGA files claiming 4096 x 4096 (which decode, to zeros) and water
// frames claiming as much that never decode: the textures stop at their budget,
// told once, and the memory stays within the bound.
TEST(HeavyScenes, PicturesClaiming4096SquareStayWithinTheTextureBudget) {
  TempDir game;
  RsmFile model;
  RsmFileNode node;
  node.name = "main";
  for (int i = 0; i < 40; ++i) {
    const std::string name = "claim" + std::to_string(i) + ".tga";
    game.Write("data/texture/" + name, ClaimingTga(4096));
    model.textures.push_back(name);
    node.textureIndices.push_back(i);
    AddTriangle(node, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, static_cast<uint16_t>(i));
  }
  model.nodes = {node};
  game.Write("data/model/claims.rsm", MakeRsm(model));
  game.Write("data/texture/ground.bmp", MakeBmp24(8, 8, std::vector<uint8_t>(8 * 8 * 3, 120)));
  GndFile ground = FlatGnd(16, 16, {"ground.bmp"});
  ground.minor = 9;
  ground.waterZones = {ground.water};
  game.Write("data/claims.gnd", WriteGnd(ground));
  for (int frame = 0; frame < 32; ++frame)
    game.Write("data/texture/\xEC\x9B\x8C\xED\x84\xB0/water0" + std::string(frame < 10 ? "0" : "") +
                   std::to_string(frame) + ".jpg",
               ClaimingJpeg(4096));
  RswFile world;
  world.groundName = "claims.gnd";
  RswObject object;
  object.modelName = "claims.rsm";
  world.objects = {object};
  game.Write("data/claims.rsw", MakeRsw(world));

  ViewerRun run = RunViewer(game.Path(), "data/claims.rsw");
  ExpectDrawnWithinTheBound(run);
  EXPECT_NE(run.output.find("Texture budget of 1024 MiB reached - "), std::string::npos) << run.output;
}

}  // namespace
