// Writes the starting inputs of the fuzzer of second-generation models: small
// files from the writer, one for each branch of the layout (2.2, 2.3 with and
// without the volume box count, several roots, long faces, every key, texture
// animations), into the folder given, as NAME.rsm2.
#include <cstdio>
#include <string>
#include <vector>

#include "gamedata/writers/Rsm2Writer.h"

namespace {

Rsm2NodeData Node(const std::string& name, const std::string& parent, std::vector<int32_t> textures) {
  Rsm2NodeData node;
  node.name = name;
  node.parentName = parent;
  node.textureIndices = std::move(textures);
  node.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  node.texCoords = {{0xFFFFFFFFu, 0, 0}, {0xFFFFFFFFu, 1, 0}, {0xFFFFFFFFu, 0, 1}};
  Rsm2Face one;
  one.vertexIds = {0, 1, 2};
  one.texCoordIds = {0, 1, 2};
  one.smoothGroups = {1};
  Rsm2Face three = one;
  three.vertexIds = {1, 2, 3};
  three.smoothGroups = {1, 2, 3};
  node.faces = {one, three};
  return node;
}

Rsm2Data Model(FileVersion version, bool volumeBoxCount) {
  Rsm2Data model;
  model.version = version;
  model.animationLength = 60;
  model.shadeType = 2;
  model.framesPerSecond = 30;
  model.textureNames = {"a.bmp", "b.tga"};
  model.rootNames = {"base", "flag"};
  Rsm2NodeData base = Node("base", "", {0});
  base.scaleKeys = {{0, {1, 1, 1}, 0}, {60, {2, 2, 2}, 1}};
  base.rotKeys = {{0, 0, 0, 0, 1}, {60, 0, 1, 0, 0}};
  base.posKeys = {{0, {0, 0, 0}, 10}, {30, {0, 1, 0}, 15}};
  Rsm2NodeData flag = Node("flag", "", {1, 0});
  if (version == FileVersion{2, 3}) flag.textureAnimations = {{0, {{1, {{0, 0}, {60, 1}}}, {4, {{0, 0.5f}}}}}};
  model.nodes = {base, Node("arm", "base", {1}), flag};
  model.hasVolumeBoxCount = volumeBoxCount;
  if (volumeBoxCount) model.volumeBoxes = {{{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0}};
  return model;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: rsm2-fuzz-seeds FOLDER\n", stderr);
    return 2;
  }
  std::string folder = argv[1];
  bool ok = WriteFile(folder + "/v22.rsm2", WriteRsm2(Model({2, 2}, true))) &&
            WriteFile(folder + "/v23.rsm2", WriteRsm2(Model({2, 3}, true))) &&
            WriteFile(folder + "/v23-ending-after-nodes.rsm2", WriteRsm2(Model({2, 3}, false)));
  if (!ok) std::fprintf(stderr, "rsm2-fuzz-seeds: can't write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
