// The six bytes every world, ground and model file begins with: which files each
// reader takes, which it refuses and why, and the words the user reads about it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/formats/GndData.h"
#include "gamedata/formats/RsmData.h"
#include "gamedata/formats/RswData.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"

namespace {

// A small file of the kind with something in it to read: one model object, one
// cell, one node.
std::vector<uint8_t> SampleFile(FileKind kind) {
  if (kind == FileKind::World) {
    RswFile world;
    world.groundName = "field.gnd";
    world.objects = {RswObject{"house.rsm"}};
    return MakeRsw(world);
  }
  if (kind == FileKind::Ground) return WriteGnd(FlatGnd(1, 1, {"grass.bmp"}));
  RsmFile model;
  RsmFileNode node;
  node.name = "main";
  AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  model.nodes = {node};
  return MakeRsm(model);
}

// What the reader of the kind made of the bytes, and whether its record holds anything.
ReadResult Parse(FileKind kind, const std::vector<uint8_t>& bytes, bool& holdsSomething) {
  if (kind == FileKind::World) {
    RswData world;
    ReadResult result = ParseRsw(bytes.data(), bytes.size(), world);
    holdsSomething = world.instanceCount > 0 || !world.groundName.empty();
    return result;
  }
  if (kind == FileKind::Ground) {
    GndData ground;
    ReadResult result = ParseGnd(bytes.data(), bytes.size(), ground);
    holdsSomething = !ground.cells.empty() || ground.textureCount > 0;
    return result;
  }
  RsmData model;
  ReadResult result = ParseRsm(bytes.data(), bytes.size(), model);
  holdsSomething = model.nodeCount > 0;
  return result;
}

struct HeaderCase {
  const char* name;
  FileKind kind;
  const char* signature;
  uint8_t major, minor;
  ReadStatus status;
};

class FileHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(FileHeaderTest, TakesItsKindInTheVersionsItReadsAndNothingElse) {
  const HeaderCase& c = GetParam();
  std::vector<uint8_t> bytes = SampleFile(c.kind);
  std::memcpy(bytes.data(), c.signature, 4);
  bytes[4] = c.major;
  bytes[5] = c.minor;
  bool holdsSomething = false;
  ReadResult result = Parse(c.kind, bytes, holdsSomething);
  EXPECT_EQ(result.status, c.status);
  // The version is told once the signature is right, whether it is known or not.
  if (c.status != ReadStatus::NotThisKind) {
    EXPECT_EQ(result.version, (FileVersion{c.major, c.minor}));
  }
  // A refused file gives an empty record, never one read with the wrong layout.
  EXPECT_EQ(holdsSomething, c.status == ReadStatus::Read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileHeaderTest,
    ::testing::Values(
        HeaderCase{"World21", FileKind::World, "GRSW", 2, 1, ReadStatus::Read},
        HeaderCase{"World20", FileKind::World, "GRSW", 2, 0, ReadStatus::Read},
        HeaderCase{"World19", FileKind::World, "GRSW", 1, 9, ReadStatus::Read},
        // 1.8 lacks a water field, so its objects start 4 bytes earlier.
        HeaderCase{"World18", FileKind::World, "GRSW", 1, 8, ReadStatus::UnknownVersion},
        HeaderCase{"World22", FileKind::World, "GRSW", 2, 2, ReadStatus::Read},
        HeaderCase{"World27", FileKind::World, "GRSW", 2, 7, ReadStatus::Read},
        HeaderCase{"World28", FileKind::World, "GRSW", 2, 8, ReadStatus::UnknownVersion},
        HeaderCase{"World29", FileKind::World, "GRSW", 2, 9, ReadStatus::UnknownVersion},
        HeaderCase{"WorldWithGroundSignature", FileKind::World, "GRGN", 1, 7, ReadStatus::NotThisKind},
        HeaderCase{"Ground17", FileKind::Ground, "GRGN", 1, 7, ReadStatus::Read},
        HeaderCase{"Ground16", FileKind::Ground, "GRGN", 1, 6, ReadStatus::UnknownVersion},
        HeaderCase{"Ground18", FileKind::Ground, "GRGN", 1, 8, ReadStatus::Read},
        HeaderCase{"Ground19", FileKind::Ground, "GRGN", 1, 9, ReadStatus::Read},
        HeaderCase{"Ground20", FileKind::Ground, "GRGN", 2, 0, ReadStatus::UnknownVersion},
        HeaderCase{"GroundWithZeros", FileKind::Ground, "\0\0\0\0", 1, 7, ReadStatus::NotThisKind},
        HeaderCase{"Model14", FileKind::Model, "GRSM", 1, 4, ReadStatus::Read},
        HeaderCase{"Model15", FileKind::Model, "GRSM", 1, 5, ReadStatus::Read},
        // Before 1.4 the header has no alpha byte.
        HeaderCase{"Model13", FileKind::Model, "GRSM", 1, 3, ReadStatus::UnknownVersion},
        HeaderCase{"Model23", FileKind::Model, "GRSM", 2, 3, ReadStatus::UnknownVersion},
        HeaderCase{"ModelInLowerCase", FileKind::Model, "grsm", 1, 4, ReadStatus::NotThisKind},
        HeaderCase{"ModelWithWorldSignature", FileKind::Model, "GRSW", 1, 4, ReadStatus::NotThisKind}),
    [](const ::testing::TestParamInfo<HeaderCase>& testCase) { return testCase.param.name; });

TEST(FileHeader, FewerThanSixBytesAreNoFileOfAnyKind) {
  for (FileKind kind : {FileKind::World, FileKind::Ground, FileKind::Model}) {
    std::vector<uint8_t> whole = SampleFile(kind);
    for (size_t length = 0; length < 6; ++length) {
      SCOPED_TRACE(std::string(KindWord(kind)) + " cut to " + std::to_string(length));
      bool holdsSomething = true;
      EXPECT_EQ(Parse(kind, std::vector<uint8_t>(whole.begin(), whole.begin() + length), holdsSomething).status,
                ReadStatus::NotThisKind);
      EXPECT_FALSE(holdsSomething);
    }
    // The header alone is a file of its kind with nothing in it.
    bool holdsSomething = true;
    EXPECT_TRUE(Parse(kind, std::vector<uint8_t>(whole.begin(), whole.begin() + 6), holdsSomething).Readable());
    EXPECT_FALSE(holdsSomething);
  }
}

TEST(FileHeader, TheWritersWriteVersionsTheReadersRead) {
  for (FileKind kind : {FileKind::World, FileKind::Ground, FileKind::Model}) {
    bool holdsSomething = false;
    EXPECT_TRUE(Parse(kind, SampleFile(kind), holdsSomething).Readable()) << KindWord(kind);
    EXPECT_TRUE(holdsSomething);
  }
}

struct TextCase {
  const char* name;
  FileKind kind;
  ReadResult result;
  const char* text;
};

TEST(FileHeader, ProblemTextsNameTheFileAndTheReason) {
  const TextCase cases[] = {
      {"prontera.rsw", FileKind::World, {ReadStatus::UnknownVersion, {2, 9}},
       "prontera.rsw is a world file of version 2.9, which this viewer cannot read (it reads versions 1.9, 2.0, "
       "2.1, 2.2, 2.3, 2.4, 2.5, 2.6 and 2.7)"},
      {"field.gnd", FileKind::Ground, {ReadStatus::UnknownVersion, {1, 6}},
       "field.gnd is a ground file of version 1.6, which this viewer cannot read (it reads versions 1.7, 1.8 and "
       "1.9)"},
      {"house.rsm2", FileKind::Model, {ReadStatus::UnknownVersion, {2, 4}},
       "house.rsm2 is a model file of version 2.4, which this viewer cannot read (it reads versions 1.4, 1.5, 2.2 "
       "and 2.3)"},
      {"x.rsm", FileKind::Model, {ReadStatus::NotThisKind, {}}, "x.rsm is not a model file: it does not begin with GRSM"},
      {"/game/data/none.rsw", FileKind::World, {ReadStatus::CantOpen, {}}, "Can't open /game/data/none.rsw"},
      {"fine.gnd", FileKind::Ground, {ReadStatus::Read, {1, 7}}, ""},
      {"big.gnd", FileKind::Ground, {ReadStatus::TooLarge, {1, 9}},
       "big.gnd is larger than any ground file of the game (more than 1024 cells a side), and is not read"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ReadProblemText(c.name, c.kind, c.result), c.text);
}

}  // namespace
