#include "tools/demo-data/DemoModels.h"

#include <cmath>

#include "tools/demo-data/Mesh.h"

namespace {

constexpr float Pi = 3.14159265358979f;

DemoFile Finish(const char* name, RsmFile file, const ModelTextures& textures) {
  file.mainName = file.nodes.front().name;
  file.shadeType = 1;  // flat: the sun shades each face, as the textures' shades do
  UseAllTextures(file, textures);
  // The meshes are not all wound as the game's files are (a face's front away from
  // its computed normal): every face is drawn from both sides.
  for (RsmFileNode& node : file.nodes)
    for (RsmFileFace& face : node.faces) face.twoSided = 1;
  return {name, MakeRsm(file)};
}

// One node: a trunk and three tiers of needles.
DemoFile Pine() {
  ModelTextures textures;
  Material bark = textures.Shaded(ModelTexture::Bark), needles = textures.Shaded(ModelTexture::Needles);
  RsmFile file;
  file.nodes.push_back(MakeNode("pine", ""));
  MeshBuilder mesh(file.nodes[0]);
  mesh.Column(0, 0, 0, 12, 1.6f, 1.1f, 6, bark, 1, 2, false);
  const float tiers[3][3] = {{6, 22, 9.5f}, {15, 31, 7.5f}, {24, 40, 5.0f}};  // bottom, top, radius
  for (const auto& tier : tiers) mesh.Column(0, 0, tier[0], tier[1], tier[2], 0, 8, needles, 2, 1, false, true);
  return Finish(ModelName::Pine, file, textures);
}

// A trunk with its crown as a child node: the crown's leaves are cut out of a
// magenta-keyed picture by the alpha test.
DemoFile Oak() {
  ModelTextures textures;
  Material bark = textures.Shaded(ModelTexture::Bark), crown = textures.Single(ModelTexture::Crown);
  RsmFile file;
  file.nodes.push_back(MakeNode("trunk", ""));
  file.nodes.push_back(MakeNode("crown", "trunk", {0, 9, 0}));
  MeshBuilder trunk(file.nodes[0]);
  trunk.Column(0, 0, 0, 16, 2.4f, 1.3f, 6, bark, 1, 2, false);
  MeshBuilder leaves(file.nodes[1]);
  leaves.CrossedQuads({0, 0, 0}, 30, 28, 3, crown, 0.3f);
  return Finish(ModelName::Oak, file, textures);
}

DemoFile Bush() {
  ModelTextures textures;
  Material leaves = textures.Single(ModelTexture::Bush);
  RsmFile file;
  file.nodes.push_back(MakeNode("bush", ""));
  MeshBuilder(file.nodes[0]).CrossedQuads({0, -1, 0}, 15, 12, 3, leaves, 0.5f);
  return Finish(ModelName::Bush, file, textures);
}

DemoFile Boulder() {
  ModelTextures textures;
  Material stone = textures.Shaded(ModelTexture::Boulder);
  RsmFile file;
  file.nodes.push_back(MakeNode("boulder", ""));
  MeshBuilder(file.nodes[0]).Lump({0, 3, 0}, 7, 5, 6, 5, 8, 7, stone);
  return Finish(ModelName::Boulder, file, textures);
}

// Walls as the root, the roof as its child and the chimney as the roof's child:
// the chimney's position is measured from the roof, the roof's from the walls.
DemoFile House(const char* name, float width, float depth, float storeys, const char* roofTexture, float ridge) {
  ModelTextures textures;
  Material plaster = textures.Shaded(ModelTexture::Plaster), roof = textures.Shaded(roofTexture);
  Material brick = textures.Shaded(ModelTexture::Brick), planks = textures.Shaded(ModelTexture::Planks);
  float wallHeight = 12 * storeys;
  RsmFile file;
  file.nodes.push_back(MakeNode("walls", ""));
  file.nodes.push_back(MakeNode("roof", "walls", {0, wallHeight, 0}));
  file.nodes.push_back(MakeNode("chimney", "roof", {width * 0.25f, ridge * 0.4f, depth * 0.2f}));
  MeshBuilder walls(file.nodes[0]);
  walls.Walls({-width / 2, 0, -depth / 2}, {width / 2, wallHeight, depth / 2}, plaster, width / 12, depth / 12,
              storeys);
  // A door on the front, standing a little proud of the wall.
  walls.Box({-2.5f, 0, -depth / 2 - 0.4f}, {2.5f, 8.5f, -depth / 2 + 0.2f}, planks);
  MeshBuilder top(file.nodes[1]);
  top.GableRoof(-width / 2 - 2, width / 2 + 2, -depth / 2 - 2, depth / 2 + 2, 0, ridge, -width / 2, width / 2, roof,
                plaster, 12);
  MeshBuilder chimney(file.nodes[2]);
  chimney.Box({-1.8f, 0, -1.8f}, {1.8f, ridge * 0.75f + 2, 1.8f}, brick, 8);
  return Finish(name, file, textures);
}

// A whitewashed tower, its cap, and sails whose rotation keys turn them once
// round: nine keys 1000 clock units apart, 45 degrees each.
DemoFile Windmill() {
  ModelTextures textures;
  Material wall = textures.Shaded(ModelTexture::Whitewash), planks = textures.Shaded(ModelTexture::Planks);
  Material sail = textures.Single(ModelTexture::Sail);
  RsmFile file;
  file.nodes.push_back(MakeNode("tower", ""));
  file.nodes.push_back(MakeNode("cap", "tower", {0, 40, 0}));
  file.nodes.push_back(MakeNode("sails", "tower", {0, 36, -9}));
  MeshBuilder tower(file.nodes[0]);
  tower.Column(0, 0, 0, 40, 10, 7, 8, wall, 3, 2.5f, false);
  tower.Box({-2.5f, 0, -9.6f}, {2.5f, 8, -8.6f}, planks);  // the door
  MeshBuilder cap(file.nodes[1]);
  cap.Column(0, 0, -0.5f, 11, 8.5f, 0, 8, planks, 2, 1, false, true);
  MeshBuilder sails(file.nodes[2]);
  sails.Box({-1.8f, -1.8f, -2.0f}, {1.8f, 1.8f, 1.0f}, planks);  // the hub
  for (int i = 0; i < 4; ++i) {
    float a = Pi / 2 * static_cast<float>(i);
    Point along{std::cos(a), std::sin(a), 0}, across{-std::sin(a), std::cos(a), 0};
    auto at = [&](float l, float w, float z) {
      return Point{along.x * l + across.x * w, along.up * l + across.up * w, z};
    };
    sails.Quad(at(27, -0.7f, -1.6f), at(27, 0.7f, -1.6f), at(0, 0.7f, -1.6f), at(0, -0.7f, -1.6f), {0, 0},
               {1, 0}, {1, 1}, {0, 1}, planks, {0, 0, -1});
    sails.Quad(at(27, 0.7f, -1.2f), at(27, 7.0f, -1.2f), at(4, 7.0f, -1.2f), at(4, 0.7f, -1.2f), {0, 0}, {1, 0},
               {1, 1}, {0, 1}, sail, {0, 0, -1});
  }
  for (int k = 0; k <= 8; ++k) {
    float half = Pi / 8 * static_cast<float>(k);  // half of k x 45 degrees
    RsmFileKey key;
    key.frame = 1000 * k;
    key.x = 0;
    key.y = 0;
    key.z = std::sin(half);
    key.w = std::cos(half);
    file.nodes[2].keys.push_back(key);
  }
  return Finish(ModelName::Windmill, file, textures);
}

DemoFile Fence() {
  ModelTextures textures;
  Material planks = textures.Shaded(ModelTexture::Planks);
  RsmFile file;
  file.nodes.push_back(MakeNode("fence", ""));
  MeshBuilder mesh(file.nodes[0]);
  mesh.Box({-10.5f, 0, -0.7f}, {-9.1f, 7, 0.7f}, planks);
  mesh.Box({9.1f, 0, -0.7f}, {10.5f, 7, 0.7f}, planks);
  mesh.Box({-10, 2.2f, -0.35f}, {10, 3.4f, 0.35f}, planks, 10);
  mesh.Box({-10, 5.0f, -0.35f}, {10, 6.2f, 0.35f}, planks, 10);
  return Finish(ModelName::Fence, file, textures);
}

DemoFile Barrel() {
  ModelTextures textures;
  Material wood = textures.Shaded(ModelTexture::Barrel), planks = textures.Shaded(ModelTexture::Planks);
  RsmFile file;
  file.nodes.push_back(MakeNode("barrel", ""));
  MeshBuilder mesh(file.nodes[0]);
  mesh.Column(0, 0, 0, 4, 2.9f, 3.4f, 8, wood, 1, 0.5f, false);
  mesh.Column(0, 0, 4, 8, 3.4f, 2.9f, 8, wood, 1, 0.5f, false);
  mesh.Column(0, 0, 8, 8.2f, 2.9f, 2.9f, 8, planks, 1, 0.05f, true);
  return Finish(ModelName::Barrel, file, textures);
}

// A stone plinth (alpha-tested BMP) carrying glowing gems (TGA, added to what
// lies behind them); the two small gems lean by their node rotation.
DemoFile Crystal() {
  ModelTextures textures;
  Material stone = textures.Shaded(ModelTexture::Stone), glow = textures.Single(ModelTexture::Crystal);
  RsmFile file;
  file.nodes.push_back(MakeNode("plinth", ""));
  file.nodes.push_back(MakeNode("gem", "plinth", {0, 3, 0}));
  file.nodes.push_back(MakeNode("shard", "plinth", {3.5f, 2.5f, 1}));
  file.nodes.push_back(MakeNode("splinter", "plinth", {-3, 2.5f, -1.5f}));
  file.nodes[2].rotAngle = 0.45f;
  file.nodes[2].rotAxis = {0, 0, 1};
  file.nodes[3].rotAngle = -0.5f;
  file.nodes[3].rotAxis = {0.6f, 0, 0.8f};
  MeshBuilder(file.nodes[0]).Column(0, 0, 0, 3, 6.5f, 5.5f, 6, stone, 1, 0.2f, true);
  MeshBuilder(file.nodes[1]).Bipyramid({0, 3, 0}, 3.6f, 3, 15, 6, glow);
  MeshBuilder(file.nodes[2]).Bipyramid({0, 2, 0}, 1.8f, 2, 8, 5, glow, 0.4f);
  MeshBuilder(file.nodes[3]).Bipyramid({0, 1.5f, 0}, 1.5f, 1.5f, 6, 5, glow, 1.1f);
  return Finish(ModelName::Crystal, file, textures);
}

// One node: a base, a shaft and a capital.
DemoFile Pillar() {
  ModelTextures textures;
  Material stone = textures.Shaded(ModelTexture::Stone);
  RsmFile file;
  file.nodes.push_back(MakeNode("pillar", ""));
  MeshBuilder mesh(file.nodes[0]);
  mesh.Box({-4.5f, 0, -4.5f}, {4.5f, 2.5f, 4.5f}, stone, 8);
  mesh.Column(0, 0, 2.5f, 30, 3.2f, 2.7f, 8, stone, 2, 3, false);
  mesh.Box({-4.2f, 30, -4.2f}, {4.2f, 32.5f, 4.2f}, stone, 8);
  return Finish(ModelName::Pillar, file, textures);
}

// A plinth with two pillars as its children, and the lintel as a child of the
// left pillar, placed from it across to the right one.
DemoFile Arch() {
  ModelTextures textures;
  Material stone = textures.Shaded(ModelTexture::Stone);
  RsmFile file;
  file.nodes.push_back(MakeNode("plinth", ""));
  file.nodes.push_back(MakeNode("left", "plinth", {-13, 2, 0}));
  file.nodes.push_back(MakeNode("right", "plinth", {13, 2, 0}));
  file.nodes.push_back(MakeNode("lintel", "left", {13, 24, 0}));
  MeshBuilder(file.nodes[0]).Box({-18, 0, -5}, {18, 2, 5}, stone, 12);
  MeshBuilder(file.nodes[1]).Box({-3, 0, -3}, {3, 24, 3}, stone, 12);
  MeshBuilder(file.nodes[2]).Box({-3, 0, -3}, {3, 24, 3}, stone, 12);
  MeshBuilder(file.nodes[3]).Box({-19, 0, -4}, {19, 6, 4}, stone, 12);
  return Finish(ModelName::Arch, file, textures);
}

}  // namespace

std::vector<DemoFile> MakeDemoModels() {
  std::vector<DemoFile> models;
  models.push_back(Pine());
  models.push_back(Oak());
  models.push_back(Bush());
  models.push_back(Boulder());
  models.push_back(House(ModelName::Cottage, 24, 12, 1, ModelTexture::RoofRed, 8));
  models.push_back(House(ModelName::Manor, 36, 24, 2, ModelTexture::RoofSlate, 13));
  models.push_back(Windmill());
  models.push_back(Fence());
  models.push_back(Barrel());
  models.push_back(Crystal());
  models.push_back(Pillar());
  models.push_back(Arch());
  return models;
}
