#include "tests/support/BoxScene.h"

#include <cstdint>
#include <vector>

#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "tests/support/ArgumentFileWriter.h"

void WriteBoxScene(const TempDir& game, const TempDir& work) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {static_cast<uint8_t>(i * 7), 90, 160});
  game.Write("data/texture/box.bmp", MakeBmp24(16, 16, rgb));
  RsmFile model;
  model.textures = {"box.bmp"};
  RsmFileNode node;
  node.name = "box";
  node.textureIndices = {0};
  AddBox(node, {-15, -15, -15}, {15, 15, 15});
  model.nodes = {node};
  game.Write("data/model/box.rsm", MakeRsm(model));
  WriteArgumentFile(work, game.Path() + "/", game.Path() + "/data/model/box.rsm");
}
