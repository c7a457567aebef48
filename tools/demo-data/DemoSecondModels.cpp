#include "tools/demo-data/DemoSecondModels.h"

#include <cmath>

#include "gamedata/formats/Rsm2Data.h"
#include "gamedata/writers/Rsm2Writer.h"
#include "tools/demo-data/Mesh.h"

namespace {

constexpr float Pi = 3.14159265358979f;

// The mesh builder stores points y down, as classic model files want; these
// files keep y up (the viewer mirrors them once more when it places them).
Vec3 Up(const RsmFloat3& stored) { return Vec3{stored[0], -stored[1], stored[2]}; }

Rsm2NodeData FromMesh(const RsmFileNode& mesh, const ModelTextures& textures) {
  Rsm2NodeData node;
  node.name = mesh.name;
  node.parentName = mesh.parentName;
  for (size_t i = 0; i < textures.Names().size(); ++i) node.textureIndices.push_back(static_cast<int32_t>(i));
  node.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  node.position = Up(mesh.position);
  for (const RsmFloat3& vertex : mesh.vertices) node.vertices.push_back(Up(vertex));
  for (const auto& uv : mesh.texCoords) node.texCoords.push_back(Rsm2TexCoord{0xFFFFFFFFu, uv[0], uv[1]});
  for (const RsmFileFace& face : mesh.faces) {
    Rsm2Face out;
    // Flipping y turns the winding round: corners 1 and 2 change places to keep the game's.
    const int from[3] = {0, 2, 1};
    for (int k = 0; k < 3; ++k) {
      out.vertexIds[k] = static_cast<uint16_t>(face.vertexIndex[from[k]]);
      out.texCoordIds[k] = static_cast<uint16_t>(face.texCoordIndex[from[k]]);
    }
    out.textureId = face.textureSlot;
    out.smoothGroups = {1};
    node.faces.push_back(out);
  }
  return node;
}

Rsm2Data StartModel(uint8_t minor, int32_t frames) {
  Rsm2Data model;
  model.version = FileVersion{2, minor};
  model.animationLength = frames;
  model.shadeType = 2;
  model.framesPerSecond = 30;
  return model;
}

// The nodes the mesh builder made, each naming every texture of the model.
void AddNodes(Rsm2Data& model, const std::vector<RsmFileNode>& meshes, const ModelTextures& textures) {
  for (const std::string& texture : textures.Names()) model.textureNames.push_back(texture);
  for (const RsmFileNode& mesh : meshes) {
    model.nodes.push_back(FromMesh(mesh, textures));
    if (mesh.parentName.empty()) model.rootNames.push_back(mesh.name);
  }
}

// A stone tower with a planked rotor on its front, turning once round in four
// seconds: five rotation keys a quarter turn apart, 30 frames each.
DemoFile WindPump() {
  ModelTextures textures;
  Material stone = textures.Shaded(ModelTexture::Stone), planks = textures.Shaded(ModelTexture::Planks);
  Material sail = textures.Single(ModelTexture::Sail);
  std::vector<RsmFileNode> meshes;
  meshes.push_back(MakeNode("pump", ""));
  meshes.push_back(MakeNode("rotor", "pump", {0, 30, -7}));
  MeshBuilder tower(meshes[0]);
  tower.Column(0, 0, 0, 32, 6, 4.5f, 6, stone, 2, 2, true);
  tower.Box({-1.5f, 28, -7}, {1.5f, 32, -4}, planks);  // the axle's housing
  MeshBuilder rotor(meshes[1]);
  rotor.Box({-1.4f, -1.4f, -1.5f}, {1.4f, 1.4f, 0.5f}, planks);  // the hub
  for (int i = 0; i < 6; ++i) {
    float a = Pi / 3 * static_cast<float>(i);
    Point along{std::cos(a), std::sin(a), 0}, across{-std::sin(a), std::cos(a), 0};
    auto at = [&](float l, float w) { return Point{along.x * l + across.x * w, along.up * l + across.up * w, -1.2f}; };
    rotor.Quad(at(16, -2.5f), at(16, 2.5f), at(2, 1.2f), at(2, -1.2f), {0, 0}, {1, 0}, {1, 1}, {0, 1}, sail,
               {0, 0, -1});
  }
  Rsm2Data model = StartModel(2, 120);
  AddNodes(model, meshes, textures);
  for (int k = 0; k <= 4; ++k) {
    float half = Pi / 4 * static_cast<float>(k);  // half of k quarter turns
    Rsm2RotKey key;
    key.frame = 30 * k;
    key.z = std::sin(half);
    key.w = std::cos(half);
    model.nodes[1].rotKeys.push_back(key);
  }
  return {SecondModelName::WindPump, WriteRsm2(model)};
}

// A pole carrying a cloth whose picture runs along it once every two seconds:
// a texture animation moving the cloth texture's U offset from 0 to 1.
DemoFile Banner() {
  ModelTextures textures;
  Material wood = textures.Shaded(ModelTexture::Planks), cloth = textures.Single(ModelTexture::Sail);
  std::vector<RsmFileNode> meshes;
  meshes.push_back(MakeNode("pole", ""));
  meshes.push_back(MakeNode("cloth", "pole", {0, 14, 0}));
  MeshBuilder pole(meshes[0]);
  pole.Column(0, 0, 0, 24, 0.6f, 0.5f, 6, wood, 1, 3, true);
  MeshBuilder flag(meshes[1]);
  flag.Quad({0.6f, 9, 0}, {14, 9, 0}, {14, 0, 0}, {0.6f, 0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, cloth, {0, 0, -1});
  Rsm2Data model = StartModel(3, 60);
  AddNodes(model, meshes, textures);
  Rsm2TextureAnimation scroll;
  scroll.textureId = cloth.texture;
  Rsm2TextureChannel channel;
  channel.type = static_cast<int32_t>(Rsm2TextureChannelType::UOffset);
  channel.frames = {Rsm2TextureFrame{0, 0.0f}, Rsm2TextureFrame{60, 1.0f}};
  scroll.channels.push_back(channel);
  model.nodes[1].textureAnimations.push_back(scroll);
  return {SecondModelName::Banner, WriteRsm2(model)};
}

}  // namespace

std::vector<DemoFile> MakeDemoSecondModels() {
  std::vector<DemoFile> models;
  models.push_back(WindPump());
  models.push_back(Banner());
  return models;
}
