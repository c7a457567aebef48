// morvic-render --minimap as a user runs it: the framing of generated grounds,
// the batch of a game folder's worlds, and the real towns' minimaps against the
// game's own pictures of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/GatData.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/PictureFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/x11/RenderRun.h"

namespace {

namespace fs = std::filesystem;

std::string FileStart(const std::string& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The BMP's bits per pixel, 0 when it is no BMP.
int BmpBitsPerPixel(const std::string& path) {
  std::string header = FileStart(path, 30);
  if (header.size() < 30 || header.compare(0, 2, "BM") != 0) return 0;
  return static_cast<uint8_t>(header[28]) | static_cast<uint8_t>(header[29]) << 8;
}

// The game writes its key as FF 00 FF or FE 00 FF.
bool IsKey(const uint8_t* p) { return p[0] >= 0xF0 && p[1] <= 0x10 && p[2] >= 0xF0; }

// The key's strips at the four sides: the rows or columns from each edge that are key throughout.
struct Strips {
  int top = 0, bottom = 0, left = 0, right = 0;
};

Strips MeasureStrips(const PictureFile& picture) {
  auto rowIsKey = [&](int y) {
    for (int x = 0; x < picture.width; ++x)
      if (!IsKey(picture.At(x, y))) return false;
    return true;
  };
  auto columnIsKey = [&](int x) {
    for (int y = 0; y < picture.height; ++y)
      if (!IsKey(picture.At(x, y))) return false;
    return true;
  };
  Strips strips;
  while (strips.top < picture.height && rowIsKey(strips.top)) ++strips.top;
  while (strips.bottom < picture.height && rowIsKey(picture.height - 1 - strips.bottom)) ++strips.bottom;
  while (strips.left < picture.width && columnIsKey(strips.left)) ++strips.left;
  while (strips.right < picture.width && columnIsKey(picture.width - 1 - strips.right)) ++strips.right;
  return strips;
}

// One plain colour, as a texture file.
std::vector<uint8_t> PlainBmp(const std::array<uint8_t, 3>& colour) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 8 * 8; ++i) rgb.insert(rgb.end(), colour.begin(), colour.end());
  return MakeBmp24(8, 8, rgb);
}

constexpr std::array<uint8_t, 3> Red{255, 0, 0}, Green{0, 200, 0};

// A flat ground of width x height cells, green but for its north-east quarter
// (the high rows and columns), which is red.
void WriteQuarteredGround(const TempDir& game, const std::string& name, int32_t width, int32_t height) {
  game.Write("data/texture/green.bmp", PlainBmp(Green));
  game.Write("data/texture/red.bmp", PlainBmp(Red));
  GndFile gnd;
  gnd.width = width;
  gnd.height = height;
  gnd.textures = {"green.bmp", "red.bmp"};
  gnd.surfaces = {WholeTextureSurface(0), WholeTextureSurface(1)};
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c)
      gnd.cells.push_back(MakeGroundCell(0, 0, 0, 0, r >= height / 2 && c >= width / 2 ? 1 : 0));
  game.Write("data/" + name, WriteGnd(gnd));
}

void ExpectColour(const PictureFile& picture, double x, double y, const std::array<uint8_t, 3>& colour, const std::string& what) {
  const uint8_t* pixel = picture.At(static_cast<int>(x), static_cast<int>(y));
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], colour[c], 3) << what << " channel " << c;
}

// Grounds wide, tall, square and of an odd shape: the map fills the square's
// side along its longer side, the strips share what is left of the shorter one,
// north-east is top right, and the file is what its name asks for.
TEST(RenderMinimapFraming, GeneratedGroundsFillTheSquareNorthUp) {
  TempDir game, work;
  struct Case {
    int32_t width, height;
    std::vector<std::string> size;
    std::string output;
    int side;
  };
  const Case cases[] = {
      {40, 10, {}, "wide.bmp", 512},
      {10, 30, {"--size", "90"}, "tall.bmp", 90},
      {16, 16, {"--size", "64x64"}, "square.png", 64},
      {30, 7, {"--size", "100"}, "odd.BMP", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    const std::string ground = std::to_string(c.width) + "x" + std::to_string(c.height) + ".gnd";
    WriteQuarteredGround(game, ground, c.width, c.height);
    std::vector<std::string> arguments = {game.Path(), "data/" + ground, "--minimap", "-o", work / c.output};
    arguments.insert(arguments.end(), c.size.begin(), c.size.end());
    RenderRun run = RunRender(arguments, work.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const bool bmp = c.output.find(".png") == std::string::npos;
    if (bmp) EXPECT_EQ(BmpBitsPerPixel(work / c.output), 24);
    else EXPECT_EQ(FileStart(work / c.output, 8), "\x89PNG\r\n\x1a\n");
    PictureFile picture = LoadPictureFile(work / c.output);
    ASSERT_EQ(picture.width, c.side);
    ASSERT_EQ(picture.height, c.side);

    // side * (1 - short / long) of key, half on each side.
    const double longest = std::max(c.width, c.height);
    const double across = c.side * (1.0 - c.width / longest) / 2, along = c.side * (1.0 - c.height / longest) / 2;
    Strips strips = MeasureStrips(picture);
    EXPECT_NEAR(strips.left, across, 1.0);
    EXPECT_NEAR(strips.right, across, 1.0);
    EXPECT_NEAR(strips.top, along, 1.0);
    EXPECT_NEAR(strips.bottom, along, 1.0);
    // The key stops where the map begins: no strip of ground colour is lost to it.
    const int mapWidth = c.side - strips.left - strips.right, mapHeight = c.side - strips.top - strips.bottom;
    EXPECT_NEAR(mapWidth, c.side * c.width / longest, 1.0);
    EXPECT_NEAR(mapHeight, c.side * c.height / longest, 1.0);

    ExpectColour(picture, strips.left + mapWidth * 0.8, strips.top + mapHeight * 0.2, Red, "north-east");
    ExpectColour(picture, strips.left + mapWidth * 0.2, strips.top + mapHeight * 0.2, Green, "north-west");
    ExpectColour(picture, strips.left + mapWidth * 0.8, strips.top + mapHeight * 0.8, Green, "south-east");
  }
}

TEST(RenderMinimapBatch, EveryWorldIsNamedAsTheGameNamesItsMinimap) {
  TempDir game, work;
  ASSERT_TRUE(WriteDemoFolder(game.Path()));
  const std::string out = work / "map";
  RenderRun run = RunRender({game.Path(), "--all", "worlds", "--minimap", "--size", "128", "-o", out}, work.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  std::set<std::string> pictures;
  for (const auto& entry : fs::directory_iterator(out))
    if (entry.path().extension() == ".bmp") pictures.insert(entry.path().filename().string());
  EXPECT_EQ(pictures, (std::set<std::string>{"highlands.bmp", "meadow.bmp", "ruins.bmp"}));
  for (const std::string& name : pictures) {
    EXPECT_EQ(BmpBitsPerPixel(out + "/" + name), 24) << name;
    PictureFile picture = LoadPictureFile(out + "/" + name);
    EXPECT_EQ(picture.width, 128) << name;
    EXPECT_EQ(picture.height, 128) << name;
  }

  std::ifstream in(out + "/index.json");
  nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(index.is_discarded());
  EXPECT_EQ(index["count"], 3);
  for (const auto& entry : index["files"]) {
    const std::string file = entry["file"];  // data/<world>.rsw
    EXPECT_EQ(entry["picture"], file.substr(5, file.size() - 9) + ".bmp") << entry.dump();
  }
}

// The walkable cells are read with the scene: a grid the world names but that
// is not there is told, and the picture is still drawn.
TEST(RenderMinimapOverlays, AMissingAltitudeGridIsToldAndThePictureDrawn) {
  TempDir game, work;
  game.Write("data/field.gnd", WriteGnd(FlatGnd(4, 4, {})));
  RswFile world;
  world.groundName = "field.gnd";
  world.gatName = "nowhere.gat";
  game.Write("data/field.rsw", MakeRsw(world));
  RenderRun run = RunRender({game.Path(), "data/field.rsw", "--minimap", "--gat", "-o", work / "field.bmp"}, work.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("has no GAT file: Can't open nowhere.gat"), std::string::npos) << run.errors;
  EXPECT_TRUE(fs::exists(work / "field.bmp"));
}

// --gat and --objects lay the viewer's own F7 and F8 drawing over a map image:
// the demo meadow's walkable cells and its lights, sounds and effects each change
// the picture, and nothing is said of its grid, which is there.
TEST(RenderMinimapOverlays, TheWalkableCellsAndTheObjectsAreDrawnOverTheMapImage) {
  TempDir game, work;
  ASSERT_TRUE(WriteDemoFolder(game.Path()));
  auto render = [&](const std::string& name, std::vector<std::string> extra) {
    std::vector<std::string> arguments = {game.Path(), "data/meadow.rsw", "--top", "-o", work / name};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    RenderRun run = RunRender(arguments, work.Path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("GAT"), std::string::npos) << run.errors;
    return LoadPictureFile(work / name);
  };
  const PictureFile plain = render("plain.png", {});
  ASSERT_FALSE(plain.rgb.empty());
  for (const char* option : {"--gat", "--objects"}) {
    const PictureFile over = render(std::string(option + 2) + ".png", {option});
    ASSERT_EQ(over.rgb.size(), plain.rgb.size()) << option;
    size_t differing = 0;
    for (size_t i = 0; i < plain.rgb.size(); i += 3)
      differing += !std::equal(&plain.rgb[i], &plain.rgb[i] + 3, &over.rgb[i]);
    EXPECT_GT(differing, 100u) << option;
  }
}

// The eight ways a square grid can be turned and flipped onto itself, the first the identity.
using Orientation = std::function<std::pair<int, int>(int, int, int)>;
struct NamedOrientation {
  const char* name;
  Orientation place;  // (column, row, side) to the column and row it is compared with
};
const NamedOrientation Orientations[] = {
    {"identity", [](int c, int r, int) { return std::make_pair(c, r); }},
    {"turned 90", [](int c, int r, int n) { return std::make_pair(n - 1 - r, c); }},
    {"turned 180", [](int c, int r, int n) { return std::make_pair(n - 1 - c, n - 1 - r); }},
    {"turned 270", [](int c, int r, int n) { return std::make_pair(r, n - 1 - c); }},
    {"east-west flip", [](int c, int r, int n) { return std::make_pair(n - 1 - c, r); }},
    {"north-south flip", [](int c, int r, int n) { return std::make_pair(c, n - 1 - r); }},
    {"transposed", [](int c, int r, int) { return std::make_pair(r, c); }},
    {"anti-transposed", [](int c, int r, int n) { return std::make_pair(n - 1 - r, n - 1 - c); }},
};

// A square grid of values, row 0 at the top.
struct Grid {
  int side = 0;
  std::vector<double> values;
  double At(int c, int r) const { return values[static_cast<size_t>(r) * side + c]; }
};

double Pearson(const Grid& a, const Grid& b, const Orientation& place) {
  double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (int r = 0; r < a.side; ++r)
    for (int c = 0; c < a.side; ++c) {
      auto [pc, pr] = place(c, r, a.side);
      double x = a.At(pc, pr), y = b.At(c, r);
      n += 1, sa += x, sb += y, saa += x * x, sbb += y * y, sab += x * y;
    }
  double spread = std::sqrt((n * saa - sa * sa) * (n * sbb - sb * sb));
  return spread > 0 ? (n * sab - sa * sb) / spread : 0.0;
}

// a's correlation with b in each of the eight orientations, told on the way.
std::vector<double> Correlations(const Grid& a, const Grid& b, const std::string& what) {
  std::vector<double> values;
  std::string told = what + ":";
  for (const NamedOrientation& o : Orientations) {
    values.push_back(Pearson(a, b, o.place));
    char text[64];
    std::snprintf(text, sizeof text, " %s %.3f", o.name, values.back());
    told += text;
  }
  std::printf("%s\n", told.c_str());
  return values;
}

// The game's grid of walkable cells, row 0 the south, scaled into the minimap's
// frame: a square of max(w, h) cells with the map centred, north at the top.
Grid WalkableInFrame(const GatData& grid) {
  Grid out;
  out.side = std::max(grid.width, grid.height);
  out.values.assign(static_cast<size_t>(out.side) * out.side, 0.0);
  const int left = (out.side - grid.width) / 2, top = (out.side - grid.height) / 2;
  for (int32_t y = 0; y < grid.height; ++y)
    for (int32_t x = 0; x < grid.width; ++x) {
      const GatCell* cell = grid.CellAt(x, y);
      if (cell && cell->type == uint32_t(GatType::Walkable))
        out.values[static_cast<size_t>(top + grid.height - 1 - y) * out.side + left + x] = 1.0;
    }
  return out;
}

// The picture in side x side blocks, each the mean of value over its pixels.
Grid Blocks(const PictureFile& picture, int side, const std::function<double(const uint8_t*)>& value) {
  Grid out;
  out.side = side;
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      const int x0 = c * picture.width / side, x1 = std::max(x0 + 1, (c + 1) * picture.width / side);
      const int y0 = r * picture.height / side, y1 = std::max(y0 + 1, (r + 1) * picture.height / side);
      double sum = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += value(picture.At(x, y));
      out.values.push_back(sum / ((x1 - x0) * (y1 - y0)));
    }
  return out;
}

// How bright a pixel of the game's picture is; its key counts as dark.
double Brightness(const uint8_t* p) { return IsKey(p) ? 0.0 : p[0] + p[1] + p[2]; }
// Grass, as both our ground textures and the game's drawing show it.
double Grass(const uint8_t* p) { return p[1] > p[0] + 8 && p[1] > p[2] + 8 ? 1.0 : 0.0; }

std::string Latin1AsUtf8(const std::string& bytes) {
  std::string text;
  for (unsigned char b : bytes) {
    if (b < 0x80) text += char(b);
    else text += char(0xC0 | b >> 6), text += char(0x80 | (b & 0x3F));
  }
  return text;
}

// The real towns (their models are not among the real files, so the picture is
// their ground) against the game's own minimaps of them: the same strips, and
// north up. The game draws its minimaps from the map's walkable cells, which
// line up with its picture best as the grid lies, north at the top; our picture,
// compared with the game's by where grass is, lines up best the same way. Geffen
// is walled in an octagon, so its grass alone barely tells a flip: there ours
// must only be as good as the best.
TEST(RenderMinimapRealData, TownsLineUpWithTheGamesOwnMinimaps) {
  const fs::path root(MORVIC_REALDATA_DIR);
  // The game's interface folder, its CP949 name stored as Latin-1 read bytes.
  const fs::path maps = root / "data/texture" /
                        Latin1AsUtf8("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA") / "map";
  if (!fs::is_directory(maps)) GTEST_SKIP() << "no real game minimaps at " << maps;
  struct Town {
    const char* name;
    double grassMargin;  // how far our picture's identity must lead every other orientation
  };
  const Town towns[] = {{"alberta", 0.2}, {"geffen", -0.01}};
  TempDir work;
  for (const Town& town : towns) {
    SCOPED_TRACE(town.name);
    const std::string ours = work / (std::string(town.name) + ".bmp");
    RenderRun run = RunRender({root.string(), "data/" + std::string(town.name) + ".rsw", "--minimap", "-o", ours},
                              work.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    PictureFile picture = LoadPictureFile(ours);
    PictureFile games = LoadPictureFile((maps / (std::string(town.name) + ".bmp")).string());
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(games.width, 512);
    ASSERT_EQ(games.height, 512);

    Strips mine = MeasureStrips(picture), theirs = MeasureStrips(games);
    EXPECT_NEAR(mine.top, theirs.top, 2);
    EXPECT_NEAR(mine.bottom, theirs.bottom, 2);
    EXPECT_NEAR(mine.left, theirs.left, 2);
    EXPECT_NEAR(mine.right, theirs.right, 2);

    std::optional<std::vector<uint8_t>> bytes = ReadGameFile((root / "data" / (std::string(town.name) + ".gat")).string());
    ASSERT_TRUE(bytes);
    GatData grid;
    ASSERT_TRUE(ParseGat(bytes->data(), bytes->size(), grid).Readable());
    Grid walkable = WalkableInFrame(grid);
    std::vector<double> byWalking =
        Correlations(walkable, Blocks(games, walkable.side, Brightness), std::string(town.name) + " walkable cells");
    EXPECT_EQ(std::max_element(byWalking.begin(), byWalking.end()) - byWalking.begin(), 0);

    std::vector<double> byGrass = Correlations(Blocks(picture, 128, Grass), Blocks(games, 128, Grass),
                                               std::string(town.name) + " grass, ours against the game's");
    for (size_t o = 1; o < byGrass.size(); ++o)
      EXPECT_GE(byGrass[0] - byGrass[o], town.grassMargin) << Orientations[o].name;
  }
}

}  // namespace
