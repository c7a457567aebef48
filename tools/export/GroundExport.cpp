/*
 * Turns a loaded ground into flat-shaded triangle meshes, with its lightmaps and its water.
 * AddGround adds the ground node, packs the lightmap slices into an atlas, then walks the cells:
 * CellQuads emits up to three quads each, WorldPoint centres their corners, and AddQuad appends
 * them to the Corners of their texture and lightmap state. Each such group then becomes a
 * material, a mesh and a node, and AddWater does the same per water zone. The atlas must come
 * before the walk, because its slice count decides which quads are lit.
 */
#include "tools/export/GroundExport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "gamedata/GameFiles.h"
#include "tools/export/ExportTextures.h"
#include "tools/export/NodeTransforms.h"
#include "viewer/map/Ground.h"
#include "viewer/map/GroundFrame.h"
#include "viewer/map/GroundLightmaps.h"
#include "viewer/map/Water.h"

namespace {

// Corner 0 of a cell is low column and low row, 1 high column, 2 high row, 3 both, and the cell's
// heights use the same numbering. On walls 0 and 1 lie on this cell's edge, 2 and 3 on the
// neighbour's.
struct QuadCorner {
  int k;  // the surface's texture corner
  float x, y, z;  // ground-local: column and row times the cell size, the stored height
};

// The three quads of a cell as the viewer draws them (front, right, top): walls
// only where there is a neighbour across the edge.
template <typename Emit>
void CellQuads(const GndData& ground, int32_t r, int32_t c, Emit emit) {
  // The corners are given in the order 0, 1, 3, 2, which goes round the quad, so AddQuad can split
  // it as a fan. emit gets the surface index unchecked and has to reject bad ones.
  const GroundCell& cell = ground.cells[size_t(r) * size_t(ground.width) + size_t(c)];
  const float* h = cell.heights;
  const float x0 = c * GroundCellSize, x1 = (c + 1) * GroundCellSize;
  const float y0 = r * GroundCellSize, y1 = (r + 1) * GroundCellSize;
  // The front wall joins this cell's high row edge, h[2] and h[3], to the low row edge of the cell
  // one row on, next[0] and next[1]. The last row has none.
  if (r + 1 < ground.height) {
    const float* next = ground.cells[size_t(r + 1) * size_t(ground.width) + size_t(c)].heights;
    const QuadCorner q[4] = {{0, x0, y1, h[2]}, {1, x1, y1, h[3]}, {3, x1, y1, next[1]}, {2, x0, y1, next[0]}};
    emit(cell.frontSurface, q);
  }
  if (c + 1 < ground.width) {
    const float* next = ground.cells[size_t(r) * size_t(ground.width) + size_t(c + 1)].heights;
    const QuadCorner q[4] = {{0, x1, y1, h[3]}, {1, x1, y0, h[1]}, {3, x1, y0, next[0]}, {2, x1, y1, next[2]}};
    emit(cell.rightSurface, q);
  }
  const QuadCorner q[4] = {{0, x0, y0, h[0]}, {1, x1, y0, h[1]}, {3, x1, y1, h[3]}, {2, x0, y1, h[2]}};
  emit(cell.topSurface, q);
}

// Replaces NaN and infinity by 0, because AddVec3 puts the bounds of these points into the JSON as
// numbers.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// What the ground frame makes of a ground-local point: (x, -z, y), centred.
Vec3 WorldPoint(const GndData& ground, float x, float y, float z) {
  // Half the ground's size is taken off, so its centre lies at the origin: 4 columns of size 10
  // run from -20 to 20. The stored height changes sign, so -5 becomes 5 up. Finite is applied to
  // the results, which catches an overflow too.
  return Vec3{Finite(x - float(ground.width) * GroundCellSize / 2), Finite(-z),
              Finite(y - float(ground.height) * GroundCellSize / 2)};
}

// An unindexed triangle list: the four vectors grow together, one entry a corner, six a quad.
// AddWater counts its cells by that six, so 600 points are 100 cells.
struct Corners {
  std::vector<Vec3> points, normals;
  std::vector<std::array<float, 2>> uv0, uv1;
};

// Two triangles of the quad's corners in drawing order.
void AddQuad(Corners& out, const Vec3 (&p)[4], const std::array<float, 2> (&uv)[4], const std::array<float, 2> (&lit)[4]) {
  // The two triangles are corners 0, 1, 2 and 0, 2, 3. Each gets its own normal, the cross product
  // of two of its edges, so a bent quad shows a crease. The products are made in double, where
  // those of finite floats can't overflow.
  for (int t = 0; t < 2; ++t) {
    const int tri[3] = {0, 1 + t, 2 + t};
    const Vec3 &a = p[tri[0]], &b = p[tri[1]], &c = p[tri[2]];
    const Vec3 u = Subtract(b, a), v = Subtract(c, a);
    const Vec3 n = UnitOrUp(double(u.y) * v.z - double(u.z) * v.y, double(u.z) * v.x - double(u.x) * v.z,
                            double(u.x) * v.y - double(u.y) * v.x);
    for (int i : tri) {
      out.points.push_back(p[i]);
      out.normals.push_back(n);
      out.uv0.push_back(uv[i]);
      out.uv1.push_back(lit[i]);
    }
  }
}

// The second coordinate set is written only for lit groups, the only ones whose material refers to
// it.
int PrimitiveMesh(GltfBuilder& builder, const std::string& name, const Corners& corners, int material, bool lit) {
  tinygltf::Primitive primitive;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  primitive.material = material;
  primitive.attributes["POSITION"] = builder.AddVec3(corners.points, true);
  primitive.attributes["NORMAL"] = builder.AddVec3(corners.normals, false);
  primitive.attributes["TEXCOORD_0"] = builder.AddVec2(corners.uv0);
  if (lit) primitive.attributes["TEXCOORD_1"] = builder.AddVec2(corners.uv1);
  tinygltf::Mesh mesh;
  mesh.name = name;
  mesh.primitives.push_back(primitive);
  builder.Model().meshes.push_back(mesh);
  return int(builder.Model().meshes.size() - 1);
}

// The atlas page as two pictures of one layout: shadow (grey, read from red) and coloured light.
struct Atlas {
  // With no slices both indices stay -1 and slices 0, so no surface passes the lit test in
  // AddGround and the indices aren't used.
  int occlusion = -1, emission = -1;
  size_t slices = 0;
};

Atlas AddAtlas(GltfBuilder& builder, const GndData& ground) {
  Atlas atlas;
  // A surface names its slice in 16 bits: slices past the first page are never shown.
  atlas.slices = std::min(ground.lightmaps.size(), LightmapAtlas::SlicesPerPage);
  if (atlas.slices == 0) return atlas;
  std::vector<std::array<uint8_t, 256>> slices(ground.lightmaps.begin(),
                                               ground.lightmaps.begin() + std::ptrdiff_t(atlas.slices));
  std::vector<uint8_t> shadow, colour;
  LightmapAtlas::FillPage(slices, 0, shadow, colour);
  const int width = LightmapAtlas::PageWidth, height = LightmapAtlas::PageHeight(atlas.slices, 0);
  std::vector<uint8_t> grey, light;
  grey.reserve(shadow.size() * 4);
  light.reserve(shadow.size() * 4);
  // A texel has one shadow byte and three colour bytes: texel 5 is shadow[5] and colour[15] to
  // colour[17]. Both pictures become opaque RGBA, the form AddPicture takes.
  for (size_t i = 0; i < shadow.size(); ++i) {
    grey.insert(grey.end(), {shadow[i], shadow[i], shadow[i], 255});
    light.insert(light.end(), {colour[i * 3], colour[i * 3 + 1], colour[i * 3 + 2], 255});
  }
  atlas.occlusion = builder.AddPicture("lightmap shadow", grey, width, height, false);
  atlas.emission = builder.AddPicture("lightmap light", light, width, height, false);
  return atlas;
}

int GroundMaterial(GltfBuilder& builder, TextureLibrary& textures, const std::string& name, const std::string& shown,
                   const Atlas& atlas, bool lit) {
  const ExportTexture& texture = textures.Texture(name);
  tinygltf::Material material;
  material.name = shown + (lit ? "" : " (no lightmap)");
  material.doubleSided = true;
  material.pbrMetallicRoughness.metallicFactor = 0;
  material.pbrMetallicRoughness.roughnessFactor = 1;
  if (texture.texture >= 0) material.pbrMetallicRoughness.baseColorTexture.index = texture.texture;
  // The ground is drawn without blending or the alpha test: its keyed texels show the colour filled into them.
  if (lit) {
    material.occlusionTexture.index = atlas.occlusion;
    material.occlusionTexture.texCoord = 1;
    material.emissiveTexture.index = atlas.emission;
    material.emissiveTexture.texCoord = 1;
    // glTF's default emissive factor is 0, which would blot out the coloured light.
    material.emissiveFactor = {1, 1, 1};
  }
  return builder.AddMaterial(std::move(material));
}

// Gathers the water quads by zone first, then makes one material, mesh and node for each zone that
// has a cell the water reaches. Returns the number of cells, not triangles.
uint64_t AddWater(GltfBuilder& builder, TextureLibrary& textures, const GndData& ground, const WaterPlan& plan,
                  int parent) {
  if (!plan.Any()) return 0;
  std::map<int32_t, Corners> zones;
  for (int32_t r = 0; r < ground.height; ++r)
    for (int32_t c = 0; c < ground.width; ++c) {
      const GroundCell& cell = ground.cells[size_t(r) * size_t(ground.width) + size_t(c)];
      if (!ground.SurfaceAt(cell.topSurface)) continue;
      const int32_t zone = WaterZoneOf(plan, ground.width, ground.height, r, c);
      const WaterSettings& settings = plan.Zone(zone);
      if (!CellReachesWater(cell, settings)) continue;
      const float level = settings.level;
      const Vec3 p[4] = {WorldPoint(ground, c * GroundCellSize, r * GroundCellSize, level),
                         WorldPoint(ground, (c + 1) * GroundCellSize, r * GroundCellSize, level),
                         WorldPoint(ground, (c + 1) * GroundCellSize, (r + 1) * GroundCellSize, level),
                         WorldPoint(ground, c * GroundCellSize, (r + 1) * GroundCellSize, level)};
      // One picture a cell, as the viewer lays them.
      const std::array<float, 2> uv[4] = {{float(c), float(r)}, {float(c + 1), float(r)}, {float(c + 1), float(r + 1)},
                                          {float(c), float(r + 1)}};
      // The coordinates grow by 1 a cell, so the picture has to repeat: column 3 spans 3 to 4. The
      // last argument is filler, as PrimitiveMesh is called with lit false and leaves that set
      // out.
      AddQuad(zones[zone], p, uv, uv);
    }
  uint64_t cells = 0;
  for (auto& [zone, corners] : zones) {
    const WaterSettings& settings = plan.Zone(zone);
    const std::string picture = WaterTextureName(settings.type, 0);
    const int texture = textures.JpegTexture(picture);
    tinygltf::Material material;
    material.name = "water " + std::to_string(settings.type) + " (translucent)";
    material.alphaMode = "BLEND";
    material.doubleSided = true;
    material.pbrMetallicRoughness.metallicFactor = 0;
    material.pbrMetallicRoughness.roughnessFactor = 0.2;
    if (texture >= 0) {
      material.pbrMetallicRoughness.baseColorTexture.index = texture;
      material.pbrMetallicRoughness.baseColorFactor = {1, 1, 1, WaterAlpha};
    } else {
      material.pbrMetallicRoughness.baseColorFactor = {PlainWaterColour[0], PlainWaterColour[1], PlainWaterColour[2],
                                                       WaterAlpha};
    }
    // The mesh is flat at the zone's level with one still picture, so the wave and cycle settings
    // are kept here as data for a reader of the document.
    tinygltf::Value::Object extras;
    extras["level"] = tinygltf::Value(double(settings.level));
    extras["type"] = tinygltf::Value(settings.type);
    extras["waveHeight"] = tinygltf::Value(double(settings.waveHeight));
    extras["waveSpeed"] = tinygltf::Value(double(settings.waveSpeed));
    extras["wavePitch"] = tinygltf::Value(double(settings.wavePitch));
    extras["textureCycle"] = tinygltf::Value(settings.textureCycle);
    const int materialIndex = builder.AddMaterial(std::move(material));
    tinygltf::Node node;
    node.name = "water zone " + std::to_string(zone);
    node.mesh = PrimitiveMesh(builder, node.name, corners, materialIndex, false);
    node.extras = tinygltf::Value(extras);
    builder.AddChild(parent, builder.AddNode(node));
    cells += corners.points.size() / 6;
  }
  return cells;
}

}  // namespace

GroundCounts AddGround(GltfBuilder& builder, TextureLibrary& textures, const Ground& ground, const WaterPlan& water,
                       int parent) {
  GroundCounts counts;
  tinygltf::Node top;
  top.name = "ground";
  const int groundNode = builder.AddNode(top);
  builder.AddChild(parent, groundNode);
  const Atlas atlas = AddAtlas(builder, ground);
  // Per texture, the quads with a lightmap slice and those without one.
  std::map<std::pair<int32_t, bool>, Corners> groups;
  // A negative size is raised to 0 before the cast to size_t, where it would become huge.
  const size_t cellCount = std::min(ground.cells.size(), size_t(std::max(0, ground.width)) * size_t(std::max(0, ground.height)));
  for (int32_t r = 0; r < ground.height; ++r)
    for (int32_t c = 0; c < ground.width; ++c) {
      if (size_t(r) * size_t(ground.width) + size_t(c) >= cellCount) continue;
      CellQuads(ground, r, c, [&](int32_t index, const QuadCorner (&q)[4]) {
        const GroundSurface* surface = ground.SurfaceAt(index);
        if (!surface || surface->textureIndex >= ground.textureNames.size()) return;
        if (r + 1 < ground.height && size_t(r + 1) * size_t(ground.width) + size_t(c) >= cellCount) return;
        // With 3 slices, index 2 is lit and index 3 goes to the group without a lightmap.
        const bool lit = surface->lightmapIndex < atlas.slices;
        LightmapAtlas::Place place{};
        if (lit) place = LightmapAtlas::PlaceOf(surface->lightmapIndex, atlas.slices);
        Vec3 p[4];
        std::array<float, 2> uv[4], lightUv[4];
        // i counts in drawing order and k in the surface's own order: the third corner drawn, i =
        // 2, takes u[3] and v[3].
        for (int i = 0; i < 4; ++i) {
          p[i] = WorldPoint(ground, q[i].x, q[i].y, q[i].z);
          uv[i] = {Finite(surface->u[q[i].k]), Finite(surface->v[q[i].k])};
          lightUv[i] = {0, 0};
          if (lit) LightmapAtlas::CornerCoordinate(place, q[i].k, lightUv[i][0], lightUv[i][1]);
        }
        AddQuad(groups[{surface->textureIndex, lit}], p, uv, lightUv);
        counts.triangles += 2;
      });
    }
  std::map<int32_t, int> meshOfTexture;
  for (auto& [key, corners] : groups) {
    const std::string& name = ground.textureNames[size_t(key.first)];
    const std::string shown = ReadableName(name);
    // A texture can have a group with lightmaps and one without, so up to two materials, but the
    // library's cache gives both the same picture.
    const int material = GroundMaterial(builder, textures, name, shown, atlas, key.second);
    tinygltf::Node node;
    node.name = shown + (key.second ? "" : " (no lightmap)");
    node.mesh = PrimitiveMesh(builder, node.name, corners, material, key.second);
    builder.AddChild(groundNode, builder.AddNode(node));
  }
  counts.waterCells = AddWater(builder, textures, ground, water, groundNode);
  return counts;
}
