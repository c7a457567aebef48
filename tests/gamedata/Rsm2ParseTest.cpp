// Reading and writing second-generation model files: every part of the layout
// through the writer and back, the 2.3 texture names gathered into one list, the
// node tree by name, and files that are short, lying or not ours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/formats/Rsm2Data.h"
#include "gamedata/writers/Rsm2Writer.h"

namespace {

// Builds models in memory, turns them into bytes with WriteRsm2 and checks what ParseRsm2 makes of
// those bytes, whole, patched or truncated. Face and Node supply small fixed pieces, RichModel
// joins them into a four-node model, and Read wraps the parser so that a test can take the record
// alone or the ReadResult with it. The tests share no mutable state, but their expected numbers
// are literals copied from these builders, so a changed builder value has to be followed into the
// checks.
Rsm2Face Face(uint16_t a, uint16_t b, uint16_t c, uint16_t texture, std::vector<int32_t> groups) {
  Rsm2Face face;
  face.vertexIds = {a, b, c};
  face.texCoordIds = {c, b, a};
  face.textureId = texture;
  face.twoSided = 1;
  face.smoothGroups = std::move(groups);
  return face;
}

Rsm2NodeData Node(const std::string& name, const std::string& parent, std::vector<int32_t> textures) {
  Rsm2NodeData node;
  node.name = name;
  node.parentName = parent;
  node.textureIndices = std::move(textures);
  // Not symmetric on purpose of the check on matrix[5]: transposed, the -1 would sit at index 7
  // and index 5 would hold 1.
  node.matrix = {1, 0, 0, 0, 0, -1, 0, 1, 0};
  node.position = {1.5f, -2, 3};
  // The four vertices are also counted on by the test of lying counts, which looks for a 4 at the
  // vertex count's offset.
  node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  node.texCoords = {{0xFFFFFFFFu, 0, 0}, {0xFF808080u, 1, 0}, {0, 0, 1}, {7, 0.5f, 0.25f}};
  // Two faces with different numbers of smoothing groups take different lengths, so a reader that
  // stepped by a fixed face size would misplace what comes after the first.
  node.faces = {Face(0, 1, 2, 0, {1}), Face(1, 2, 3, 0, {1, 2, 4})};
  return node;
}

// Two roots (one with a child, which has a child), faces with one and three
// smoothing groups, every kind of key, a texture animation with two channels.
Rsm2Data RichModel(FileVersion version, bool volumeBoxCount) {
  Rsm2Data model;
  model.version = version;
  model.animationLength = 120;
  model.shadeType = 2;
  model.alpha = 200;
  model.framesPerSecond = 30;
  // The nodes below use indices 0, 1, then 1, then 1, 2, then 2, so the order of first use is also
  // the order of this list. Without that, a 2.3 file would read back with its names reordered and
  // the round trip's comparison would fail.
  model.textureNames = {"tex\\a.bmp", "tex\\b.tga", "c.bmp"};
  model.rootNames = {"base", "flag"};
  Rsm2NodeData base = Node("base", "", {0, 1});
  base.scaleKeys = {{0, {1, 1, 1}, 0}, {60, {2, 1, 0.5f}, 0.866f}};
  base.rotKeys = {{0, 0, 0, 0, 1}, {120, 0, 0.70710677f, 0, 0.70710677f}};
  base.posKeys = {{0, {0, 0, 0}, 10}, {90, {1, 2, 3}, 15}};
  Rsm2NodeData arm = Node("arm", "base", {1});
  Rsm2NodeData hand = Node("hand", "arm", {1, 2});
  hand.faces.push_back(Face(3, 2, 1, 1, {8}));
  Rsm2NodeData flag = Node("flag", "", {2});
  // The round-trip test looks for the animation under this same condition, so the two have to
  // change together.
  if (version == FileVersion{2, 3}) {
    Rsm2TextureAnimation wave;
    wave.textureId = 0;
    // The channels differ in type and in number of keys: type 1 has keys at frames 0 and 120, type
    // 4 a single key at frame -1, which also carries a negative frame through the file.
    wave.channels = {{1, {{0, 0}, {120, 1}}}, {4, {{-1, 0.5f}}}};
    flag.textureAnimations = {wave};
  }
  // Positions matter here: tests reach hand as node 2 and flag as node 3, and expect the parents
  // -1, 0, 1, -1 from this order.
  model.nodes = {base, arm, hand, flag};
  // Kept apart from the list of boxes because a file may end right after its nodes, without even a
  // count, which is not the same as a count of zero.
  model.hasVolumeBoxCount = volumeBoxCount;
  if (volumeBoxCount) model.volumeBoxes = {{{1, 2, 3}, {4, 5, 6}, {0, 0.5f, 0}, 1}};
  return model;
}

// The record comes back whatever the status was, so a test that cares whether the parse succeeded
// has to pass a result.
Rsm2Data Read(const std::vector<uint8_t>& bytes, ReadResult* result = nullptr) {
  Rsm2Data model;
  ReadResult read = ParseRsm2(bytes.data(), bytes.size(), model);
  if (result) *result = read;
  return model;
}

struct RoundTripCase {
  // Becomes the suffix of the test's name, so it must be unique within the suite and made of
  // characters GoogleTest accepts there.
  const char* name;
  FileVersion version;
  bool volumeBoxCount;
};

class Rsm2RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(Rsm2RoundTripTest, WhatIsWrittenReadsBackWhole) {
  const RoundTripCase& c = GetParam();
  Rsm2Data written = RichModel(c.version, c.volumeBoxCount);
  std::vector<uint8_t> bytes = WriteRsm2(written);
  ASSERT_TRUE(IsRsm2(bytes.data(), bytes.size()));
  ReadResult result;
  Rsm2Data read = Read(bytes, &result);
  ASSERT_TRUE(result.Readable());
  EXPECT_EQ(result.version, c.version);
  // Reaching exactly the end shows that no trailing bytes were left unread, which the fields alone
  // would not reveal.
  EXPECT_EQ(read.readEnd, bytes.size());
  EXPECT_FALSE(read.cutShort);
  EXPECT_EQ(read.hasVolumeBoxCount, c.volumeBoxCount);
  // Written again, the record gives the same bytes: nothing was lost or moved.
  EXPECT_EQ(WriteRsm2(read), bytes);

  EXPECT_EQ(read.animationLength, 120);
  EXPECT_EQ(read.shadeType, 2);
  EXPECT_EQ(read.alpha, 200);
  EXPECT_EQ(read.framesPerSecond, 30.0f);
  EXPECT_EQ(read.textureNames, written.textureNames);
  EXPECT_EQ(read.rootNames, written.rootNames);
  // An ASSERT rather than an EXPECT, because the lines below index into the nodes and must not run
  // on a shorter list.
  ASSERT_EQ(read.nodes.size(), 4u);
  const Rsm2NodeData& hand = read.nodes[2];
  EXPECT_EQ(hand.textureIndices, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(hand.faces.size(), 3u);
  EXPECT_EQ(hand.faces[0].smoothGroups, (std::vector<int32_t>{1}));
  EXPECT_EQ(hand.faces[1].smoothGroups, (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(hand.faces[1].vertexIds, (std::array<uint16_t, 3>{1, 2, 3}));
  // Face stores the texture coordinate ids in reverse of the vertex ids, so mixing up the two
  // triples would show here.
  EXPECT_EQ(hand.faces[1].texCoordIds, (std::array<uint16_t, 3>{3, 2, 1}));
  EXPECT_EQ(hand.texCoords[1].colour, 0xFF808080u);
  EXPECT_FLOAT_EQ(hand.position.x, 1.5f);
  EXPECT_FLOAT_EQ(hand.matrix[5], -1);
  const Rsm2NodeData& base = read.nodes[0];
  ASSERT_EQ(base.scaleKeys.size(), 2u);
  EXPECT_EQ(base.scaleKeys[1].frame, 60);
  EXPECT_FLOAT_EQ(base.scaleKeys[1].scale.z, 0.5f);
  EXPECT_FLOAT_EQ(base.scaleKeys[1].extra, 0.866f);
  ASSERT_EQ(base.rotKeys.size(), 2u);
  EXPECT_FLOAT_EQ(base.rotKeys[1].y, 0.70710677f);
  ASSERT_EQ(base.posKeys.size(), 2u);
  EXPECT_FLOAT_EQ(base.posKeys[1].position.z, 3);
  EXPECT_EQ(base.posKeys[1].extra, 15);
  // The builder sets only parent names; these indices are worked out by the parser. arm names
  // base, node 0, hand names arm, node 1, and the two nodes with an empty parent name get -1.
  EXPECT_EQ((std::vector<int32_t>{read.nodes[0].parent, read.nodes[1].parent, read.nodes[2].parent,
                                  read.nodes[3].parent}),
            (std::vector<int32_t>{-1, 0, 1, -1}));
  if (c.version == FileVersion{2, 3}) {
    ASSERT_EQ(read.nodes[3].textureAnimations.size(), 1u);
    const Rsm2TextureAnimation& wave = read.nodes[3].textureAnimations[0];
    ASSERT_EQ(wave.channels.size(), 2u);
    EXPECT_EQ(wave.channels[1].type, static_cast<int32_t>(Rsm2TextureChannelType::Rotation));
    ASSERT_EQ(wave.channels[0].frames.size(), 2u);
    EXPECT_EQ(wave.channels[0].frames[1].frame, 120);
    EXPECT_FLOAT_EQ(wave.channels[1].frames[0].value, 0.5f);
  }
  ASSERT_EQ(read.volumeBoxes.size(), c.volumeBoxCount ? 1u : 0u);
  if (c.volumeBoxCount) {
    EXPECT_FLOAT_EQ(read.volumeBoxes[0].position.y, 5);
    EXPECT_EQ(read.volumeBoxes[0].flag, 1);
  }
}

// Each version runs with and without the volume box count, so both ways a file can end are covered
// for both layouts.
INSTANTIATE_TEST_SUITE_P(Versions, Rsm2RoundTripTest,
                         ::testing::Values(RoundTripCase{"Version22", {2, 2}, true},
                                           RoundTripCase{"Version22WithoutVolumeBoxes", {2, 2}, false},
                                           RoundTripCase{"Version23", {2, 3}, true},
                                           RoundTripCase{"Version23EndingAfterItsNodes", {2, 3}, false}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& testCase) { return testCase.param.name; });

TEST(Rsm2Textures, Version23NodesNamesGatherIntoOneListFirstSeenFirst) {
  Rsm2Data model;
  model.version = {2, 3};
  model.textureNames = {"a.bmp", "b.bmp", "c.bmp"};
  // The second node names b.bmp again and c.bmp first; the third names nothing.
  model.nodes = {Node("one", "", {0, 1}), Node("two", "one", {2, 1}), Node("three", "one", {})};
  Rsm2Data read = Read(WriteRsm2(model));
  ASSERT_EQ(read.nodes.size(), 3u);
  EXPECT_EQ(read.textureNames, (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
  EXPECT_EQ(read.nodes[1].textureIndices, (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(read.nodes[2].textureIndices.empty());

  // Written the other way round, the list follows the order the nodes name them.
  std::swap(model.nodes[0], model.nodes[1]);
  // The swap put "two" in front, so it becomes the root and "one" its child; otherwise "two" would
  // still name a parent that comes after it.
  model.nodes[0].parentName = "";
  model.nodes[1].parentName = "two";
  read = Read(WriteRsm2(model));
  // "two" comes first and names c.bmp and b.bmp, then "one" adds only a.bmp, since b.bmp is
  // already listed.
  EXPECT_EQ(read.textureNames, (std::vector<std::string>{"c.bmp", "b.bmp", "a.bmp"}));
  // This is now "one", written with {0, 1} for a.bmp and b.bmp. In the regathered list those stand
  // at 2 and 1, so indices are not kept from the written model, only the names they lead to.
  EXPECT_EQ(read.nodes[1].textureIndices, (std::vector<int32_t>{2, 1}));
}

struct TreeCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> nodes;  // name, parent name
  // One entry for each node in file order: the index of its parent, or -1 for a root.
  std::vector<int32_t> parents;
};

class Rsm2TreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(Rsm2TreeTest, ParentsAreFoundByNameAndNeverMakeALoop) {
  const TreeCase& c = GetParam();
  Rsm2Data model;
  model.version = {2, 2};
  for (const auto& [name, parent] : c.nodes) model.nodes.push_back(Node(name, parent, {}));
  Rsm2Data read = Read(WriteRsm2(model));
  std::vector<int32_t> parents;
  for (const Rsm2NodeData& node : read.nodes) parents.push_back(node.parent);
  // Comparing whole vectors also catches a node that was dropped or added, as the lengths would
  // differ.
  EXPECT_EQ(parents, c.parents);
}

// In LoopOfThree, a links to c (2) and c to b (1); b's link back to a would close the loop, so b
// becomes the root, giving {2, -1, 1}. In ChainIntoALoop the walk goes tail, a, b, and again it is
// b whose link is dropped.
INSTANTIATE_TEST_SUITE_P(
    Trees, Rsm2TreeTest,
    ::testing::Values(TreeCase{"UnknownParentIsARoot", {{"a", ""}, {"b", "nobody"}}, {-1, -1}},
                      TreeCase{"OwnParentIsARoot", {{"a", "a"}}, {-1}},
                      TreeCase{"FirstOfTwoSameNamesIsTheParent", {{"x", ""}, {"x", ""}, {"c", "x"}}, {-1, -1, 0}},
                      // The first of the name other than the child itself.
                      TreeCase{"OwnNameLinksToTheNextOfThatName", {{"x", "x"}, {"x", ""}, {"c", "x"}}, {1, -1, 0}},
                      // Followed from the first node, the loop is broken where it closes.
                      TreeCase{"LoopOfThree", {{"a", "c"}, {"b", "a"}, {"c", "b"}}, {2, -1, 1}},
                      TreeCase{"ChainIntoALoop", {{"tail", "a"}, {"a", "b"}, {"b", "a"}}, {1, 2, -1}},
                      TreeCase{"ChildBeforeParent", {{"child", "root"}, {"root", ""}}, {1, -1}}),
    [](const ::testing::TestParamInfo<TreeCase>& testCase) { return testCase.param.name; });

TEST(Rsm2Tree, AChainOfManyNodesIsLinkedWithoutRecursion) {
  Rsm2Data model;
  model.version = {2, 2};
  // Long enough that following parents by recursion would need a call depth of thousands, since
  // the walk from n0 passes through the whole chain.
  const int count = 20000;
  // Reused for each push_back, which copies it; only the two names change and it holds no
  // geometry, which keeps the file small.
  Rsm2NodeData node;
  for (int i = 0; i < count; ++i) {
    node.name = "n" + std::to_string(i);
    // Each node's parent is the next one, and the last closes the loop.
    node.parentName = "n" + std::to_string((i + 1) % count);
    model.nodes.push_back(node);
  }
  Rsm2Data read = Read(WriteRsm2(model));
  ASSERT_EQ(read.nodes.size(), static_cast<size_t>(count));
  int roots = 0;
  for (const Rsm2NodeData& n : read.nodes) roots += n.parent < 0 ? 1 : 0;
  // No root would mean the loop was left closed, and more than one that links were cut beyond the
  // one that closes it.
  EXPECT_EQ(roots, 1);
}

struct RefusalCase {
  const char* name;
  // Four signature letters, then the major and the minor version, laid over the first six bytes of
  // a good file.
  std::vector<uint8_t> header;
  ReadStatus status;
};

class Rsm2RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Rsm2RefusalTest, OtherVersionsAndOtherFilesLeaveAnEmptyRecord) {
  const RefusalCase& c = GetParam();
  // The body is a readable 2.2 model, so a refusal can come only from the replaced header.
  std::vector<uint8_t> bytes = WriteRsm2(RichModel({2, 2}, true));
  std::copy(c.header.begin(), c.header.end(), bytes.begin());
  ReadResult result;
  Rsm2Data read = Read(bytes, &result);
  EXPECT_EQ(result.status, c.status);
  if (c.status == ReadStatus::UnknownVersion) {
    EXPECT_EQ(result.version, (FileVersion{c.header[4], c.header[5]}));
  }
  EXPECT_TRUE(read.nodes.empty());
  EXPECT_TRUE(read.textureNames.empty());
  // Together with the empty lists above, this shows that a refused file leaves no partly filled
  // record behind.
  EXPECT_EQ(read.readEnd, 0u);
}

// Versions 2.0, 2.1 and 2.4 lie on either side of the two that are read. The World case keeps
// version 2.2 and changes one letter, so the signature alone has to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Headers, Rsm2RefusalTest,
    ::testing::Values(RefusalCase{"Version20", {'G', 'R', 'S', 'M', 2, 0}, ReadStatus::UnknownVersion},
                      // Said to exist, with faces of fixed size: not the layout read here.
                      RefusalCase{"Version21", {'G', 'R', 'S', 'M', 2, 1}, ReadStatus::UnknownVersion},
                      RefusalCase{"Version24", {'G', 'R', 'S', 'M', 2, 4}, ReadStatus::UnknownVersion},
                      RefusalCase{"ClassicModel", {'G', 'R', 'S', 'M', 1, 4}, ReadStatus::UnknownVersion},
                      RefusalCase{"World", {'G', 'R', 'S', 'W', 2, 2}, ReadStatus::NotThisKind}),
    [](const ::testing::TestParamInfo<RefusalCase>& testCase) { return testCase.param.name; });

TEST(Rsm2Refusal, ShorterThanAHeaderIsNoModel) {
  std::vector<uint8_t> bytes = WriteRsm2(RichModel({2, 3}, false));
  // Six bytes hold the signature and version. The buffer itself stays whole and only the stated
  // length shrinks, so a parser that looked past that length would find a valid header and fail
  // the test.
  for (size_t length = 0; length < 6; ++length) {
    EXPECT_FALSE(IsRsm2(bytes.data(), length));
    Rsm2Data model;
    EXPECT_EQ(ParseRsm2(bytes.data(), length, model).status, ReadStatus::NotThisKind) << length;
  }
}

// Cut anywhere, a file keeps the nodes before the cut whole and drops the one it is in.
TEST(Rsm2Short, ACutFileKeepsItsWholeNodes) {
  for (FileVersion version : {FileVersion{2, 2}, FileVersion{2, 3}}) {
    std::vector<uint8_t> bytes = WriteRsm2(RichModel(version, true));
    Rsm2Data whole = Read(bytes);
    // Carried from one cut to the next: a longer piece of the same file may not give fewer nodes
    // than a shorter one.
    size_t keptBefore = 0;
    for (size_t length = 6; length < bytes.size(); ++length) {
      SCOPED_TRACE("version 2." + std::to_string(version.minor) + " cut to " + std::to_string(length));
      ReadResult result;
      // Copied to a vector of just this length, so that a read past the cut leaves the buffer
      // instead of landing on the rest of the file.
      Rsm2Data cut = Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + length), &result);
      ASSERT_TRUE(result.Readable());
      // Cut right after its last node, the file is whole, as those without volume boxes are.
      if (!cut.cutShort) {
        EXPECT_FALSE(cut.hasVolumeBoxCount);
        EXPECT_EQ(cut.nodes.size(), whole.nodes.size());
      }
      ASSERT_GE(cut.nodes.size(), keptBefore);
      keptBefore = cut.nodes.size();
      for (size_t i = 0; i < cut.nodes.size(); ++i) {
        EXPECT_EQ(cut.nodes[i].faces.size(), whole.nodes[i].faces.size());
        EXPECT_EQ(cut.nodes[i].posKeys.size(), whole.nodes[i].posKeys.size());
        EXPECT_EQ(cut.nodes[i].textureAnimations.size(), whole.nodes[i].textureAnimations.size());
        // Indices can be compared directly even in 2.3, where the list is gathered in order of
        // first use: a cut loses names only from its end and does not renumber the earlier ones.
        EXPECT_EQ(cut.nodes[i].textureIndices, whole.nodes[i].textureIndices);
      }
      EXPECT_LE(cut.textureNames.size(), whole.textureNames.size());
      // The one box ends the file and each cut removes at least its last byte, so it is not
      // complete at any length tried.
      EXPECT_TRUE(cut.volumeBoxes.empty());
    }
    // The longest cut lacks one byte, which belongs to the volume box, so by then the nodes have
    // all been kept.
    EXPECT_EQ(keptBefore, whole.nodes.size());
  }
}

// Counts far beyond the file's size are cut to what fits; nothing huge is allocated.
TEST(Rsm2Short, CountsBeyondTheFileAreCutToWhatFits) {
  Rsm2Data model;
  model.version = {2, 2};
  model.rootNames = {"a"};
  model.nodes = {Node("a", "", {})};
  std::vector<uint8_t> bytes = WriteRsm2(model);
  // The root name count, the node count and the node's vertex count, in turn.
  const size_t rootCount = 6 + 4 + 4 + 1 + 4 + 4;
  // The root name "a" takes five bytes, a four-byte length and its letter, so this is 32.
  const size_t nodeCount = rootCount + 4 + 5;
  // Past the node count come the name "a" (5), the empty parent name (4), an empty texture list
  // (4), nine matrix floats (36) and the position (12), giving 97. A longer name or a texture on
  // the node would move it.
  const size_t vertexCount = nodeCount + 4 + 5 + 4 + 4 + 36 + 12;
  for (size_t offset : {rootCount, nodeCount, vertexCount}) {
    std::vector<uint8_t> lying = bytes;
    // Stored low byte first, FF FF FF 7F is 2147483647, the largest signed 32-bit value, so a
    // check for negative counts would not stop it.
    for (int i = 0; i < 4; ++i) lying[offset + i] = i == 3 ? 0x7F : 0xFF;
    Rsm2Data read = Read(lying);
    EXPECT_TRUE(read.cutShort) << offset;
    // Even an empty name takes four bytes for its length, so a file cannot hold more names than a
    // quarter of its size.
    EXPECT_LE(read.rootNames.size(), lying.size() / 4);
    EXPECT_LE(read.nodes.size(), 1u);
  }
  // The counts were where they were looked for: the unchanged file reads whole.
  Rsm2Data read = Read(bytes);
  EXPECT_EQ(read.nodes.size(), 1u);
  EXPECT_EQ(bytes[vertexCount], 4);
  EXPECT_EQ(bytes[nodeCount], 1);
  EXPECT_EQ(bytes[rootCount], 1);
}

}  // namespace
