#include "tests/support/HouseField.h"

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"

namespace {

std::vector<uint8_t> Plain(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 8 * 8; ++i) rgb.insert(rgb.end(), {r, g, b});
  return MakeBmp24(8, 8, rgb);
}

}  // namespace

std::vector<uint8_t> GrassPicture() { return Plain(60, 150, 60); }

std::vector<uint8_t> WallPicture() { return Plain(170, 90, 40); }

std::vector<uint8_t> HouseModel(const std::vector<std::string>& textures) {
  RsmFile house;
  house.textures = textures;
  RsmFileNode node;
  node.name = "house";
  for (size_t i = 0; i < textures.size(); ++i) node.textureIndices.push_back(static_cast<int32_t>(i));
  AddBox(node, {-10, 0, -10}, {10, 30, 10});
  house.nodes = {node};
  return MakeRsm(house);
}

std::vector<uint8_t> FieldGround(const std::string& texture) { return WriteGnd(FlatGnd(40, 40, {texture})); }

std::vector<uint8_t> HousesOnAField(const std::string& groundName, const std::function<std::string(int)>& modelAt) {
  RswFile world;
  world.groundName = groundName;
  for (int i = 0; i < 5; ++i) {
    RswObject object;
    object.modelName = modelAt(i);
    object.position[0] = -80.0f + 40.0f * static_cast<float>(i);
    object.position[2] = 120;
    world.objects.push_back(object);
  }
  return MakeRsw(world);
}

FieldColours CountFieldColours(const std::vector<uint8_t>& rgb) {
  FieldColours colours;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
    colours.grass += g > r + 30 && g > b + 30;
    colours.walls += r > g + 30 && g > b + 10;
  }
  colours.pixels = rgb.size() / 3;
  return colours;
}
