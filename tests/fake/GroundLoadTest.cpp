// Reading ground files: the tables in file order, the textures asked for, and
// files that are short, padded or claim more than they hold.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "tests/support/TempDir.h"
#include "viewer/map/Ground.h"
#include "gamedata/GameFiles.h"
#include "viewer/platform/fake/FakePlatform.h"

namespace {

// Feeds ground files to Ground, mostly built in memory by WriteGnd and then altered or cut, and
// checks what is kept. A RecordingMaker stands in for texture creation, so the tests see how many
// textures were requested, under which names and numbers. ExpectKept compares the table sizes with
// a case's Kept and then calls ExpectConsistent for the rules that hold whatever the file. The
// byte counts in the cases rest on the 710-byte file of SmallGround, whose layout has a test of
// its own.
struct CreatedTexture {
  std::string gameFolder;
  std::string name;
  uint32_t texture;
  // True when the loader passed a place to store the alpha blend answer; the pointer itself isn't
  // kept.
  bool askedForAlphaBlend;
};

// Hands out texture names from 100 on and notes every request.
struct RecordingMaker {
  // One element per call, so a load that asks for its names in one batch leaves a single count
  // here.
  std::vector<int> generated;
  std::vector<CreatedTexture> created;
  // Runs on across loads with the same recorder: after a load of two textures, the next load
  // starts at 102.
  uint32_t next = 100;

  // The functions returned hold a pointer to this recorder, which must stay in place for as long
  // as they are used.
  TextureMaker Maker() {
    TextureMaker maker;
    maker.generate = [this](int count, uint32_t* names) {
      generated.push_back(count);
      for (int i = 0; i < count; ++i) names[i] = next++;
    };
    maker.create = [this](const std::string& gameFolder, const std::string& name, uint32_t texture,
                          bool* alphaBlend) {
      created.push_back({gameFolder, name, texture, alphaBlend != nullptr});
      return true;
    };
    return maker;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& t : created) names.push_back(t.name);
    return names;
  }
};

class GroundLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
  }
};

// Loads from memory, with no file involved. The folder "game" is merely passed on to the maker.
void Load(Ground& ground, const std::vector<uint8_t>& bytes, RecordingMaker& recorder) {
  ground.LoadBytes(bytes.data(), bytes.size(), "game", recorder.Maker());
}

// What every load must leave, whatever the file: counts that match the tables.
void ExpectConsistent(const Ground& ground) {
  EXPECT_EQ(ground.textureIds.size(), static_cast<size_t>(ground.textureCount));
  EXPECT_EQ(ground.lightmaps.size(), static_cast<size_t>(ground.lightmapCount));
  EXPECT_EQ(ground.surfaces.size(), static_cast<size_t>(ground.surfaceCount));
  EXPECT_GE(ground.width, 0);
  EXPECT_GE(ground.height, 0);
  // Widened before multiplying, so the product can't overflow an int.
  EXPECT_EQ(ground.cells.size(), static_cast<size_t>(ground.width) * ground.height);
  // Without cells both sides must be 0: a file of width 3 and height 0 may not leave a width of 3
  // behind.
  if (ground.cells.empty()) {
    EXPECT_EQ(ground.width, 0);
    EXPECT_EQ(ground.height, 0);
  }
}

// Three cells by two rows, two textures, one lightmap, two surfaces: every field distinct.
GndFile SmallGround() {
  GndFile file;
  file.width = 3;
  file.height = 2;
  file.textures = {"sub\\first.bmp", "second.tga"};
  file.lightmapCount = 1;
  // Different values in each field, so that two fields read in the wrong order show up when the
  // bytes are compared.
  GroundSurface a = {{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}, 1, 0x0201, {3, 4, 5, 6}};
  GroundSurface b = WholeTextureSurface(0);
  file.surfaces = {a, b};
  for (int i = 0; i < 6; ++i) {
    float h = static_cast<float>(i);
    // The four heights differ by quarters within a cell and by whole steps between cells, so a
    // swapped corner or cell is noticed. The surface indexes are 0 or 1, the two surfaces above,
    // or -1 for none.
    file.cells.push_back(MakeGroundCell(h, h + 0.25f, h + 0.5f, h + 0.75f, i % 2, i == 0 ? 1 : -1, i == 1 ? 0 : -1));
  }
  return file;
}

TEST_F(GroundLoadTest, ReadsEveryTableInFileOrderAndMakesTexturesOnce) {
  GndFile file = SmallGround();
  // A second lightmap, so the test can tell the first from the one after it.
  file.lightmapCount = 2;
  TempDir dir;
  dir.Write("data/small.gnd", WriteGnd(file));
  RecordingMaker recorder;
  Ground ground;
  // The launcher's paths use backslashes.
  EXPECT_TRUE(ground.Load("C:\\Game\\", dir.Path() + "\\data\\small.gnd", recorder.Maker()));

  EXPECT_EQ(ground.width, 3);
  EXPECT_EQ(ground.height, 2);
  EXPECT_EQ(ground.textureCount, 2);
  EXPECT_EQ(ground.textureIds, (std::vector<uint32_t>{100, 101}));
  // One call for both names, not one call per texture.
  ASSERT_EQ(recorder.generated, std::vector<int>{2});
  ASSERT_EQ(recorder.created.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(recorder.created[i].gameFolder, "C:\\Game\\");
    EXPECT_EQ(recorder.created[i].name, file.textures[i]);
    EXPECT_EQ(recorder.created[i].texture, 100 + i);
    // Ground textures are requested without asking about alpha blending.
    EXPECT_FALSE(recorder.created[i].askedForAlphaBlend);
  }

  ASSERT_EQ(ground.lightmapCount, 2);
  EXPECT_EQ(ground.lightmaps[0][0], 0);
  // The last byte of the second lightmap: it is right only if the lightmaps are read one after the
  // other at their full 256 bytes.
  EXPECT_EQ(ground.lightmaps[1][255], 1);

  ASSERT_EQ(ground.surfaceCount, 2);
  // Compared as raw bytes, which works because the struct in memory has the same 40-byte layout as
  // the record in the file.
  EXPECT_EQ(std::memcmp(&ground.surfaces[0], &file.surfaces[0], sizeof(GroundSurface)), 0);
  EXPECT_EQ(std::memcmp(&ground.surfaces[1], &file.surfaces[1], sizeof(GroundSurface)), 0);
  ASSERT_EQ(ground.cells.size(), 6u);
  EXPECT_EQ(std::memcmp(ground.cells.data(), file.cells.data(), 6 * sizeof(GroundCell)), 0);
  ExpectConsistent(ground);
}

TEST_F(GroundLoadTest, CellWithoutSurfacesKeepsItsHeights) {
  GndFile file = FlatGnd(2, 1, {"a.bmp"});
  // Negative, whole, fractional and very large heights, with no surfaces given: the indexes then
  // default to -1.
  file.cells[1] = MakeGroundCell(-3.5f, 7, 12.25f, 1e6f);
  RecordingMaker recorder;
  Ground ground;
  Load(ground, WriteGnd(file), recorder);
  ASSERT_EQ(ground.cells.size(), 2u);
  const GroundCell& cell = ground.cells[1];
  EXPECT_EQ(cell.heights[0], -3.5f);
  EXPECT_EQ(cell.heights[1], 7.0f);
  EXPECT_EQ(cell.heights[2], 12.25f);
  EXPECT_EQ(cell.heights[3], 1e6f);
  EXPECT_EQ(cell.topSurface, -1);
  EXPECT_EQ(cell.frontSurface, -1);
  EXPECT_EQ(cell.rightSurface, -1);
}

// What a load keeps: table sizes and the names of the textures made.
struct Kept {
  int32_t textures, lightmaps, surfaces, width, height;
};

// Width and height are those of the rows kept, which can be less than the file's header claims.
void ExpectKept(const Ground& ground, const Kept& kept) {
  EXPECT_EQ(ground.textureCount, kept.textures);
  EXPECT_EQ(ground.lightmapCount, kept.lightmaps);
  EXPECT_EQ(ground.surfaceCount, kept.surfaces);
  EXPECT_EQ(ground.width, kept.width);
  EXPECT_EQ(ground.height, kept.height);
  ExpectConsistent(ground);
}

struct FileCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  Kept kept;
  // Empty leaves the names unchecked, or means that none are made when kept.textures is 0.
  std::vector<std::string> texturesMade;
};

// Changes the count fields or the sides but leaves the tables as they are, so the header claims
// something other than the 710 bytes hold.
std::vector<uint8_t> WithCounts(std::function<void(GndFile&)> change) {
  GndFile file = SmallGround();
  change(file);
  return WriteGnd(file);
}

const std::vector<std::string> SmallNames = {"sub\\first.bmp", "second.tga"};

// The numbers follow from whole records in the bytes left. A huge texture count finds 684 / 80 = 8
// records, the last six cut from later tables. A huge lightmap count finds 508 / 256 = 1, a huge
// surface count 248 / 40 = 6. A height of 1000 leaves 168 bytes of cells at 84 a row, so two rows.
// A width of MaxGroundSide is accepted, but the six cells there don't fill one row, so both sides
// become 0 while the tables before them stay.
std::vector<FileCase> FileCases() {
  return {
      {"NoTextures", [] { return WriteGnd(FlatGnd(2, 2, {})); }, {0, 0, 0, 2, 2}, {}},
      {"NameFillingItsFieldHasFortyCharacters",
       [] { return WriteGnd(FlatGnd(1, 1, {std::string(40, 'n') + "cut"})); }, {1, 0, 1, 1, 1},
       {std::string(40, 'n')}},
      {"NameEndsAtItsFirstNul", [] { return WriteGnd(FlatGnd(1, 1, {std::string("abc\0def", 7)})); },
       {1, 0, 1, 1, 1}, {"abc"}},
      {"TrailingBytesIgnored",
       [] {
         auto bytes = WriteGnd(SmallGround());
         // Bytes of 0xFF rather than 0, so that reading on past the last cell would bring in
         // visibly wrong values.
         bytes.insert(bytes.end(), 1000, 0xFF);
         return bytes;
       },
       {2, 1, 2, 3, 2}, SmallNames},
      {"EmptyFile", [] { return std::vector<uint8_t>(); }, {0, 0, 0, 0, 0}, {}},
      // A count the file can't hold keeps the whole records there are, and
      // nothing after them is read: the file has ended inside that table.
      {"HugeTextureCount", [] { return WithCounts([](GndFile& f) { f.textureCountField = INT_MAX; }); },
       {(710 - 26) / 80, 0, 0, 0, 0}, {}},
      {"NegativeTextureCount", [] { return WithCounts([](GndFile& f) { f.textureCountField = -2; }); },
       {0, 0, 0, 0, 0}, {}},
      {"HugeLightmapCount", [] { return WithCounts([](GndFile& f) { f.lightmapCountField = INT_MAX; }); },
       {2, 1, 0, 0, 0}, SmallNames},
      {"HugeSurfaceCount", [] { return WithCounts([](GndFile& f) { f.surfaceCountField = INT_MAX; }); },
       {2, 1, (710 - 462) / 40, 0, 0}, SmallNames},
      // Wider or longer than any map of the game: refused before anything of it is kept.
      {"CellCountPastInt32",
       [] { return WithCounts([](GndFile& f) { f.width = f.height = 65536; }); }, {0, 0, 0, 0, 0}, {}},
      {"HugeWidthAndHeight",
       [] { return WithCounts([](GndFile& f) { f.width = f.height = INT_MAX; }); }, {0, 0, 0, 0, 0}, {}},
      {"OneCellWiderThanTheLargestRead",
       [] { return WithCounts([](GndFile& f) { f.width = MaxGroundSide + 1, f.height = 1; }); }, {0, 0, 0, 0, 0}, {}},
      {"OneCellLongerThanTheLargestRead",
       [] { return WithCounts([](GndFile& f) { f.width = 1, f.height = MaxGroundSide + 1; }); }, {0, 0, 0, 0, 0}, {}},
      {"AsWideAsTheLargestRead",
       [] { return WithCounts([](GndFile& f) { f.width = MaxGroundSide, f.height = 1; }); }, {2, 1, 2, 0, 0},
       SmallNames},
      {"HugeHeightKeepsTheRowsThere",
       [] { return WithCounts([](GndFile& f) { f.height = 1000; }); }, {2, 1, 2, 3, 2}, SmallNames},
      {"NegativeWidth", [] { return WithCounts([](GndFile& f) { f.width = -3; }); }, {2, 1, 2, 0, 0}, SmallNames},
      {"ZeroHeight", [] { return WithCounts([](GndFile& f) { f.height = 0; }); }, {2, 1, 2, 0, 0}, SmallNames},
      // Counts are taken as stored: the same cells read as one column of six rows.
      {"OtherShapeSameCells",
       [] { return WithCounts([](GndFile& f) { f.width = 1, f.height = 6; }); }, {2, 1, 2, 1, 6}, SmallNames},
  };
}

class GroundFileCaseTest : public GroundLoadTest, public ::testing::WithParamInterface<FileCase> {};

// Each case gets a new Ground and recorder, so the counts are those of one load.
TEST_P(GroundFileCaseTest, KeepsWhatTheFileHolds) {
  const FileCase& c = GetParam();
  RecordingMaker recorder;
  Ground ground;
  Load(ground, c.bytes(), recorder);
  ExpectKept(ground, c.kept);
  EXPECT_EQ(recorder.created.size(), static_cast<size_t>(c.kept.textures));
  // With nothing to make, generate isn't called at all, not even with a count of 0.
  if (c.kept.textures == 0) {
    EXPECT_TRUE(recorder.generated.empty());
  }
  // Names read from a table that runs into the rest of the file are left unchecked.
  if (!c.texturesMade.empty()) {
    EXPECT_EQ(recorder.Names(), c.texturesMade);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, GroundFileCaseTest, ::testing::ValuesIn(FileCases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Guards the figures used in FileCases: 462 is where the surfaces start and 710 the file's size.
// If the writer or SmallGround changes, this test fails and shows that those figures need working
// out again.
TEST(GroundFileLayout, SmallGroundSectionsLieWhereTheCasesExpect) {
  GndLayout layout = LayoutOfGnd(SmallGround());
  EXPECT_EQ(layout.surfaces, 462u);
  EXPECT_EQ(layout.end, 710u);
  EXPECT_EQ(WriteGnd(SmallGround()).size(), 710u);
}

struct Cut {
  const char* where;
  // A plain function pointer, which is enough because the lambdas below capture nothing.
  size_t (*offset)(const GndLayout&);
  Kept kept;
};

TEST_F(GroundLoadTest, TruncatedFileKeepsWholeRecordsAndWholeRows) {
  GndFile file = SmallGround();
  std::vector<uint8_t> whole = WriteGnd(file);
  // The cuts go through the file from front to back, on and beside the record borders. A record
  // counts only when its last byte is there: 79 bytes of surfaces give one of 40, and a file one
  // byte short loses its whole second row. The two lambdas returning literals spell out size_t
  // because their type would otherwise be int and not fit the pointer.
  const Cut cuts[] = {
      {"in the header", [](const GndLayout&) -> size_t { return 3; }, {0, 0, 0, 0, 0}},
      {"after the header", [](const GndLayout&) -> size_t { return 6; }, {0, 0, 0, 0, 0}},
      {"inside the fixed part", [](const GndLayout& l) { return l.textureTable - 2; }, {0, 0, 0, 0, 0}},
      {"after the fixed part", [](const GndLayout& l) { return l.textureTable; }, {0, 0, 0, 0, 0}},
      {"inside the first texture name", [](const GndLayout& l) { return l.textureTable + 20; }, {0, 0, 0, 0, 0}},
      {"after one texture entry", [](const GndLayout& l) { return l.textureTable + 80; }, {1, 0, 0, 0, 0}},
      {"inside the second texture entry", [](const GndLayout& l) { return l.textureTable + 120; }, {1, 0, 0, 0, 0}},
      {"after the texture table", [](const GndLayout& l) { return l.lightmapCount; }, {2, 0, 0, 0, 0}},
      {"after the lightmap count", [](const GndLayout& l) { return l.lightmapCount + 4; }, {2, 0, 0, 0, 0}},
      {"before the lightmaps", [](const GndLayout& l) { return l.lightmaps; }, {2, 0, 0, 0, 0}},
      {"inside the lightmap", [](const GndLayout& l) { return l.lightmaps + 255; }, {2, 0, 0, 0, 0}},
      {"after the lightmaps", [](const GndLayout& l) { return l.surfaceCount; }, {2, 1, 0, 0, 0}},
      {"after the surface count", [](const GndLayout& l) { return l.surfaces; }, {2, 1, 0, 0, 0}},
      {"after one surface", [](const GndLayout& l) { return l.surfaces + 40; }, {2, 1, 1, 0, 0}},
      {"inside the second surface", [](const GndLayout& l) { return l.surfaces + 79; }, {2, 1, 1, 0, 0}},
      {"before the cells", [](const GndLayout& l) { return l.cells; }, {2, 1, 2, 0, 0}},
      {"inside the first row", [](const GndLayout& l) { return l.cells + 3 * 28 - 1; }, {2, 1, 2, 0, 0}},
      {"after the first row", [](const GndLayout& l) { return l.cells + 3 * 28; }, {2, 1, 2, 3, 1}},
      {"one byte short", [](const GndLayout& l) { return l.end - 1; }, {2, 1, 2, 3, 1}},
      {"whole", [](const GndLayout& l) { return l.end; }, {2, 1, 2, 3, 2}},
  };
  GndLayout layout = LayoutOfGnd(file);
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.where);
    // Copies the front of the file into a vector of just that size, so the loader is given the
    // shortened length and no bytes behind it.
    std::vector<uint8_t> bytes(whole.begin(), whole.begin() + cut.offset(layout));
    RecordingMaker recorder;
    Ground ground;
    Load(ground, bytes, recorder);
    ExpectKept(ground, cut.kept);
    EXPECT_EQ(recorder.created.size(), static_cast<size_t>(cut.kept.textures));
    // The rows kept are the file's first rows.
    if (!ground.cells.empty()) {
      // Holds because cells are stored row by row and rows are dropped from the end; the width
      // doesn't change when rows are lost.
      EXPECT_EQ(std::memcmp(ground.cells.data(), file.cells.data(), ground.cells.size() * sizeof(GroundCell)), 0);
    }
  }
}

TEST_F(GroundLoadTest, MissingFileLeavesAnEmptyRecordAndMakesNoTextures) {
  RecordingMaker recorder;
  Ground ground;
  TempDir dir;
  // Load returns true even for a file that isn't there; the empty tables are the sign that nothing
  // was read.
  EXPECT_TRUE(ground.Load(dir.Path(), dir / "data/none.gnd", recorder.Maker()));
  ExpectKept(ground, {0, 0, 0, 0, 0});
  EXPECT_TRUE(recorder.generated.empty());
  EXPECT_TRUE(recorder.created.empty());
}

// Goes from a larger ground to a smaller one and then to a missing file, so entries left over from
// an earlier load would show in the sizes.
TEST_F(GroundLoadTest, SecondLoadReplacesEverything) {
  TempDir dir;
  dir.Write("big.gnd", WriteGnd(SmallGround()));
  GndFile small = FlatGnd(1, 1, {"only.bmp"});
  dir.Write("small.gnd", WriteGnd(small));
  RecordingMaker recorder;
  Ground ground;
  ground.Load("game", dir / "big.gnd", recorder.Maker());
  ExpectKept(ground, {2, 1, 2, 3, 2});

  ground.Load("game", dir / "small.gnd", recorder.Maker());
  ExpectKept(ground, {1, 0, 1, 1, 1});
  // The first load used 100 and 101, so the new texture is 102 and the old numbers are gone from
  // the list.
  EXPECT_EQ(ground.textureIds, std::vector<uint32_t>{102});
  EXPECT_EQ(std::memcmp(&ground.cells[0], &small.cells[0], sizeof(GroundCell)), 0);
  EXPECT_EQ(std::memcmp(&ground.surfaces[0], &small.surfaces[0], sizeof(GroundSurface)), 0);

  // A failed read must clear the ground as well, not leave the previous one standing.
  ground.Load("game", dir / "gone.gnd", recorder.Maker());
  ExpectKept(ground, {0, 0, 0, 0, 0});
}

TEST_F(GroundLoadTest, RealGroundReadsToItsEnd) {
  std::string path = std::string(MORVIC_REALDATA_DIR) + "/data/alberta.gnd";
  // Tried through the same function that reads game files, so the test skips when the file can't
  // be read and doesn't fail on an empty ground.
  if (!ReadGameFile(path)) GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  RecordingMaker recorder;
  Ground ground;
  ground.Load(MORVIC_REALDATA_DIR, path, recorder.Maker());
  ExpectKept(ground, {16, 4297, 21950, 140, 140});
  EXPECT_EQ(recorder.created.front().name, "BLACK.BMP");
  // A record read at the wrong offset would give wild indexes, so the test requires each one to be
  // -1 or to lead to a surface.
  for (const GroundCell& cell : ground.cells)
    for (int32_t index : {cell.topSurface, cell.frontSurface, cell.rightSurface})
      ASSERT_TRUE(index == -1 || ground.SurfaceAt(index)) << index;
  uint32_t texture = 0;
  // The same check one step further: each surface must lead to a texture that was made.
  for (const GroundSurface& surface : ground.surfaces) ASSERT_TRUE(ground.TextureOf(surface, texture));
}

}  // namespace
