// Reading model files: the node list and its probes, the tree, the boxes and
// the names, straight from the bytes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gamedata/formats/RsmData.h"
#include "gamedata/writers/RsmWriter.h"

namespace {

class RsmParseTest : public ::testing::Test {};

// The triangle gives each node three vertices, one face and a box from (0, 0, 0) to (1, 1, 0); the
// list and box tests count on these numbers.
RsmFileNode Node(const std::string& name, const std::string& parent) {
  RsmFileNode node;
  node.name = name;
  node.parentName = parent;
  AddTriangle(node, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  return node;
}

// The status is dropped, since some cases are cut off on purpose. The tests judge by what the
// record holds.
RsmData Loaded(const std::vector<uint8_t>& bytes) {
  RsmData model;
  (void)ParseRsm(bytes.data(), bytes.size(), model);
  return model;
}

RsmData Loaded(const RsmFile& file) { return Loaded(MakeRsm(file)); }

// The first argument is taken by value, so the caller's bytes are left alone while the copy grows.
std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<uint8_t> ZeroWord(4, 0);

// The rotation is the identity; in the list tests just the number of keys matters.
RsmFileKey Key(int32_t frame) { return RsmFileKey{frame, 0, 0, 0, 1}; }

void ExpectVec3(Vec3 actual, Vec3 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// --- the node list: what the probes make of the bytes after each node ---------

struct ListCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int nodes;
  // May be left empty, as in the cases with thirty nodes, and then no key counts are compared.
  std::vector<int> keyCounts;  // of the nodes read, in order
  std::string lastName;        // name of the last node read
};

class RsmNodeListTest : public RsmParseTest, public ::testing::WithParamInterface<ListCase> {};

// A probe that took a word too many or too few would start the next node at the wrong byte, so
// besides the count the last node's name, vertices and faces are checked.
TEST_P(RsmNodeListTest, FindsTheNodes) {
  const ListCase& c = GetParam();
  RsmData model = Loaded(c.bytes);
  ASSERT_EQ(model.nodeCount, c.nodes);
  for (size_t i = 0; i < c.keyCounts.size(); ++i) {
    EXPECT_EQ(model.nodes[i].rotKeyCount, c.keyCounts[i]) << "node " << i;
    EXPECT_EQ(model.nodes[i].rotKeys.size(), static_cast<size_t>(c.keyCounts[i]));
  }
  // With a single node the check is left out: it is the first one, and its linkName is the model's
  // main name instead of its own.
  if (c.nodes > 1) {
    const RsmNodeData& last = model.nodes[c.nodes - 1];
    EXPECT_EQ(NameText(last.linkName), c.lastName);
    EXPECT_EQ(last.vertexCount, 3);
    EXPECT_EQ(last.faceCount, 1);
  }
}

// Every node after the first names "main" as parent, so all hang straight from the root. The
// default of -1 leaves the stored count to the writer, while 0 or more puts that number into the
// file whatever it really holds.
RsmFile Chain(int count, int storedCount = -1) {
  RsmFile file;
  file.nodes.push_back(Node("root", ""));
  for (int i = 1; i < count; ++i) file.nodes.push_back(Node("n" + std::to_string(i), "main"));
  if (storedCount >= 0) file.storedNodeCount = storedCount;
  return file;
}

RsmFile WithKeys(RsmFile file, size_t node, std::vector<RsmFileKey> keys) {
  file.nodes[node].keys = std::move(keys);
  return file;
}

// Replaces the bytes after the last node, by default two zero words, so a case can choose what the
// probes meet there.
RsmFile WithTail(RsmFile file, std::vector<uint8_t> tail) {
  file.tail = std::move(tail);
  return file;
}

// The header with no texture and an empty main name: the first probe meets zeros.
std::vector<uint8_t> HeaderOnly(size_t zeros) {
  RsmFile file;
  file.mainName = "";
  file.tail = {};
  std::vector<uint8_t> bytes = MakeRsm(file);
  // Byte 35 is the end of the texture count. With 44 the 40 bytes of name and 4 of stored count
  // remain, all zero, and the file ends before the first node; with 0 it ends before the name.
  bytes.resize(35 + 40 + 4);  // 31 header, T = 0, main name, stored count
  bytes.resize(35 + zeros, 0);
  return bytes;
}

std::vector<uint8_t> Tail(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint8_t> tail;
  for (const auto& p : parts) tail = Join(tail, p);
  return tail;
}

// The stored count doesn't steer the reading: with 5 stored seven nodes are found, with 30 stored
// two, and at 30 nodes the reader stops. The same eight zero bytes before node x end the list if
// the last node has keys, giving two nodes, but not if it has none, giving three, because that
// node's own probe has used one of the words.
INSTANTIATE_TEST_SUITE_P(
    Cases, RsmNodeListTest,
    ::testing::Values(
        ListCase{"StoredCountSaysFiveFileHoldsSeven", MakeRsm(Chain(7, 5)), 7, {0, 0, 0, 0, 0, 0, 0}, "n6"},
        ListCase{"StoredCountSaysMoreThanThere", MakeRsm(Chain(2, 30)), 2, {0, 0}, "n1"},
        ListCase{"ThirtyOneNodesGiveThirty", MakeRsm(Chain(31)), 30, {}, "n29"},
        ListCase{"FortyNodesGiveThirty", MakeRsm(Chain(40)), 30, {}, "n29"},
        // The zero key count is skipped and the next node is read from its name on.
        ListCase{"NodeWithoutKeysThenNode", MakeRsm(Chain(2)), 2, {0, 0}, "n1"},
        ListCase{"NodeWithKeysThenNode", MakeRsm(WithKeys(Chain(2), 0, {Key(0), Key(500)})), 2, {2, 0}, "n1"},
        // Last node without keys, two zero words, end: the node's probe takes the
        // key count and the first word, the list's probe the second and the end.
        ListCase{"LastNodeWithoutKeysTwoZeroWordsEnd", MakeRsm(Chain(1)), 1, {0}, ""},
        ListCase{"LastNodeWithKeysTwoZeroWords", MakeRsm(WithKeys(Chain(2), 1, {Key(0), Key(9)})), 2, {0, 2}, "n1"},
        ListCase{"EndRightAfterZeroKeyCount", MakeRsm(WithTail(Chain(2), {})), 2, {0, 0}, "n1"},
        ListCase{"EndRightAfterKeys", MakeRsm(WithTail(WithKeys(Chain(2), 1, {Key(0)}), {})), 2, {0, 1}, "n1"},
        ListCase{"ZeroWordThenEnd", MakeRsm(WithTail(WithKeys(Chain(1), 0, {Key(0)}), ZeroWord)), 1, {1}, ""},
        // One zero word and then a non-zero one: another node begins.
        ListCase{"NodeWithKeysZeroWordNode",
                 MakeRsm(WithTail(WithKeys(Chain(1), 0, {Key(0)}), Tail({ZeroWord, MakeRsmNode(Node("late", "main")),
                                                                         std::vector<uint8_t>(8, 0)}))),
                 2, {1, 0}, "late"},
        // Key count and a zero word consumed by the node's probe; the node after still counts.
        ListCase{"NodeWithoutKeysZeroWordNode",
                 MakeRsm(WithTail(Chain(1), Tail({ZeroWord, MakeRsmNode(Node("late", "main"))}))), 2, {0, 0},
                 "late"},
        // Whatever follows the end of the list is not read.
        ListCase{"BytesAfterTheEndAreIgnored",
                 MakeRsm(WithTail(WithKeys(Chain(2), 1, {Key(0)}),
                                  Tail({std::vector<uint8_t>(8, 0), MakeRsmNode(Node("x", "main"))}))),
                 2, {0, 1}, "n1"},
        // After a node without keys the node's probe has taken one of the two
        // zero words: the list's probe sees one more and then a node.
        ListCase{"TwoZeroWordsAfterZeroKeyCountThenNode",
                 MakeRsm(WithTail(Chain(2), Tail({std::vector<uint8_t>(8, 0), MakeRsmNode(Node("x", "main"))}))), 3,
                 {0, 0, 0}, "x"},
        ListCase{"HeaderAndEmptyMainNameOnly", HeaderOnly(44), 0, {}, ""},
        ListCase{"HeaderEndsAtTheTextureCount", HeaderOnly(0), 0, {}, ""}),
    [](const ::testing::TestParamInfo<ListCase>& testCase) { return testCase.param.name; });

TEST_F(RsmParseTest, FirstNodeCarriesMainNameAndStoredCount) {
  RsmFile file = Chain(2, 5);
  file.nodes[0].name = "own";
  file.nodes[0].parentName = "rootparent";
  RsmData model = Loaded(file);
  const RsmNodeData& root = model.nodes[0];
  EXPECT_EQ(NameText(root.linkName), "main");
  EXPECT_EQ(NameText(root.parentName), "own");
  EXPECT_EQ(NameText(root.rootParentName), "rootparent");
  EXPECT_EQ(root.fileNodeCount, 5);
  EXPECT_FALSE(root.isSingle);
  EXPECT_EQ(NameText(model.nodes[1].linkName), "n1");
  EXPECT_EQ(NameText(model.nodes[1].parentName), "main");
}

TEST_F(RsmParseTest, ReadsTheNodeFieldsInFileOrder) {
  RsmFile file;
  RsmFileNode node = Node("main", "");
  node.matrix = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  node.offset = {10, 11, 12};
  node.position = {13, 14, 15};
  node.rotAngle = 16;
  node.rotAxis = {17, 18, 19};
  node.scale = {20, 21, 22};
  node.texCoords[1] = {0.25f, 0.75f};
  node.faces[0] = RsmFileFace{{2, 1, 0}, {1, 2, 0}, 7};
  node.keys = {RsmFileKey{300, 0.5f, 0.25f, 0.125f, 0.75f}};
  file.nodes = {node};
  RsmData model = Loaded(file);
  const RsmNodeData& n = model.nodes[0];
  for (int i = 0; i < 9; ++i) EXPECT_EQ(n.matrix[i], i + 1.0f);
  ExpectVec3(n.offset, {10, 11, 12});
  ExpectVec3(n.position, {13, 14, 15});
  EXPECT_EQ(n.rotAngle, 16);
  ExpectVec3(n.rotAxis, {17, 18, 19});
  ExpectVec3(n.scale, {20, 21, 22});
  ExpectVec3(n.vertices[1], {1, 0, 0});
  EXPECT_EQ(n.texCoords[1].u, 0.25f);
  EXPECT_EQ(n.texCoords[1].v, 0.75f);
  EXPECT_EQ(n.faces[0].vertexIndex, (std::array<int16_t, 3>{2, 1, 0}));
  EXPECT_EQ(n.faces[0].texCoordIndex, (std::array<int16_t, 3>{1, 2, 0}));
  EXPECT_EQ(n.faces[0].textureSlot, 7);
  ASSERT_EQ(n.rotKeyCount, 1);
  EXPECT_EQ(n.rotKeys[0].frame, 300);
  EXPECT_EQ(n.rotKeys[0].x, 0.5f);
  EXPECT_EQ(n.rotKeys[0].w, 0.75f);
}

// --- the tree -----------------------------------------------------------------

struct TreeCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> nodes;  // name, parent name; the first is the root
  // The root is its own parent, 0, and -1 marks a node whose parent wasn't found. A walk upwards
  // therefore has to stop at 0 as well as at -1.
  std::vector<int32_t> parents;
};

class RsmTreeTest : public RsmParseTest, public ::testing::WithParamInterface<TreeCase> {};

// Parents are compared as indices because names may repeat, and an index tells which of two
// namesakes was chosen.
TEST_P(RsmTreeTest, LinksByName) {
  const TreeCase& c = GetParam();
  RsmFile file;
  for (const auto& [name, parent] : c.nodes) file.nodes.push_back(Node(name, parent));
  RsmData model = Loaded(file);
  EXPECT_EQ(model.parents, c.parents);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RsmTreeTest,
    ::testing::Values(
        // The root is known by the main node name ("main"), not by its own name.
        TreeCase{"ParentByMainName", {{"own", ""}, {"a", "main"}, {"b", "a"}}, {0, 0, 1}},
        TreeCase{"RootsOwnNameMatchesNothing", {{"own", ""}, {"a", "own"}}, {0, -1}},
        // A later node bearing the main node's name, and children naming it, as real
        // models have it: all of them hang on the root.
        TreeCase{"LaterNodeBearingTheMainName", {{"own", ""}, {"main", "main"}, {"c", "main"}}, {0, 0, 0}},
        TreeCase{"DuplicateNamesFirstWins", {{"main", ""}, {"dup", "main"}, {"dup", "main"}, {"c", "dup"}},
                 {0, 0, 0, 1}},
        // The first of the name other than the child itself.
        TreeCase{"OwnNameLinksToTheNextOfThatName", {{"main", ""}, {"x", "x"}, {"x", "main"}}, {0, 2, 0}},
        TreeCase{"CaseMatters", {{"main", ""}, {"a", "MAIN"}}, {0, -1}},
        TreeCase{"ParentLaterInFile", {{"main", ""}, {"c", "b"}, {"b", "main"}}, {0, 2, 0}},
        TreeCase{"NoSelfParent", {{"main", ""}, {"a", "a"}}, {0, -1}},
        TreeCase{"RootNeverGetsAParent", {{"main", "a"}, {"a", "main"}}, {0, 0}}),
    [](const ::testing::TestParamInfo<TreeCase>& testCase) { return testCase.param.name; });

// --- boxes --------------------------------------------------------------------

TEST_F(RsmParseTest, OneNodeBoxUsesMatrixButNotPositionOrOffset) {
  RsmFile file;
  RsmFileNode node;
  node.name = "main";
  node.matrix = {2, 0, 0, 0, 1, 0, 0, 0, 1};  // doubles x
  node.position = {100, 100, 100};
  node.offset = {10, 10, 10};
  node.scale = {5, 5, 5};           // not part of the box
  node.rotAngle = 1.0f;             // nor is the rotation
  AddTriangle(node, {1, 2, 3}, {-1, 0, 5}, {0, 4, -1});
  file.nodes = {node};
  RsmData model = Loaded(file);
  ASSERT_EQ(model.nodeCount, 1);
  EXPECT_TRUE(model.nodes[0].isSingle);
  ExpectVec3(model.boxMin, {-2, 0, -1});
  ExpectVec3(model.boxMax, {2, 4, 5});
  ExpectVec3(model.boxCenter, {0, 2, 2});
}

TEST_F(RsmParseTest, SeveralNodesBoxIncludesPositionAndOffsetOfEach) {
  RsmFile file;
  RsmFileNode root;
  root.name = "main";
  root.position = {1, 0, 0};
  root.offset = {0, 1, 0};
  AddTriangle(root, {0, 0, 0}, {1, 1, 1}, {0, 0, 1});  // box (1,1,0)-(2,2,1)
  RsmFileNode child;
  child.name = "child";
  child.parentName = "main";
  child.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 3};  // triples z
  child.position = {0, 0, 10};
  child.offset = {-5, 0, 0};
  AddTriangle(child, {0, 0, 0}, {1, 1, 1}, {0, 0, 0});  // box (-5,0,10)-(-4,1,13)
  file.nodes = {root, child};
  RsmData model = Loaded(file);
  EXPECT_FALSE(model.nodes[0].isSingle);
  ExpectVec3(model.nodes[0].boxMin, {1, 1, 0});
  ExpectVec3(model.nodes[0].boxMax, {2, 2, 1});
  ExpectVec3(model.nodes[1].boxMin, {-5, 0, 10});
  ExpectVec3(model.nodes[1].boxMax, {-4, 1, 13});
  ExpectVec3(model.boxMin, {-5, 0, 0});
  ExpectVec3(model.boxMax, {2, 2, 13});
  ExpectVec3(model.boxCenter, {-1.5f, 1, 6.5f});
}

TEST_F(RsmParseTest, GrandchildrenAndUnlinkedNodesDoNotWidenTheBox) {
  RsmFile file;
  file.nodes = {Node("main", ""), Node("child", "main"), Node("grandchild", "child"), Node("lost", "nobody")};
  AddTriangle(file.nodes[2], {1000, 1000, 1000}, {-1000, -1000, -1000}, {0, 0, 0});
  AddTriangle(file.nodes[3], {1000, 1000, 1000}, {-1000, -1000, -1000}, {0, 0, 0});
  RsmData model = Loaded(file);
  EXPECT_EQ(model.parents, (std::vector<int32_t>{0, 0, 1, -1}));
  ExpectVec3(model.boxMin, {0, 0, 0});
  ExpectVec3(model.boxMax, {1, 1, 0});
}

TEST_F(RsmParseTest, NodeWithoutVerticesKeepsTheStartValues) {
  RsmFile file;
  RsmFileNode root;
  root.name = "main";
  file.nodes = {root, Node("child", "main")};
  RsmData model = Loaded(file);
  ExpectVec3(model.nodes[0].boxMin, {999999, 999999, 999999});
  ExpectVec3(model.nodes[0].boxMax, {-999999, -999999, -999999});
  ExpectVec3(model.nodes[0].boxCenter, {0, 0, 0});
  // The child alone decides the model box: its maximum and minimum win per axis.
  ExpectVec3(model.boxMin, {0, 0, 0});
  ExpectVec3(model.boxMax, {1, 1, 0});
}

TEST_F(RsmParseTest, FortyCharacterNamesHaveNoNul) {
  RsmFile file;
  std::string forty(40, 'x');
  file.textures = {forty};
  file.mainName = forty;
  RsmFileNode node = Node(forty, "");
  file.nodes = {node, Node("child", forty)};
  RsmData model = Loaded(file);
  EXPECT_EQ(NameText(model.textureNames[0]), forty);
  EXPECT_EQ(NameText(model.nodes[0].linkName), forty);
  EXPECT_EQ(model.parents, (std::vector<int32_t>{0, 0}));
}

TEST_F(RsmParseTest, ShadeTypeComesFromTheHeaderAndSmoothingGroupsFromTheFaces) {
  for (int32_t shadeType : {0, 1, 2, 7}) {
    RsmFile file;
    file.shadeType = shadeType;
    file.nodes = {Node("main", "")};
    file.nodes[0].faces[0].smoothGroup = shadeType + 3;
    RsmData model = Loaded(file);
    EXPECT_EQ(model.shadeType, shadeType);
    EXPECT_EQ(model.header[RsmShadeTypeOffset], shadeType);  // and the header is still kept whole
    ASSERT_EQ(model.nodes.size(), 1u);
    EXPECT_EQ(model.nodes[0].faces[0].smoothGroup, shadeType + 3);
  }
}

}  // namespace
