#include "tools/demo-data/Mesh.h"

#include <cmath>
#include <utility>

#include "tools/demo-data/DemoTextures.h"
#include "tools/demo-data/Noise.h"

namespace {

constexpr float Pi = 3.14159265358979f;

RsmFloat3 Stored(Point p) { return {p.x, -p.up, p.z}; }

Point Add(Point a, Point b) { return {a.x + b.x, a.up + b.up, a.z + b.z}; }
Point Sub(Point a, Point b) { return {a.x - b.x, a.up - b.up, a.z - b.z}; }
Point Times(Point a, float f) { return {a.x * f, a.up * f, a.z * f}; }

Point Normalized(Point p) {
  float length = std::sqrt(p.x * p.x + p.up * p.up + p.z * p.z);
  return length > 0 ? Times(p, 1.0f / length) : Point{0, 1, 0};
}

}  // namespace

uint16_t ModelTextures::Index(const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<uint16_t>(i);
  names.push_back(name);
  return static_cast<uint16_t>(names.size() - 1);
}

Material ModelTextures::Shaded(const std::string& base) {
  // The three shade files sit next to each other in the table.
  for (size_t i = 0; i + ShadeCount <= names.size(); ++i)
    if (names[i] == ShadedTexture(base, 0)) return {static_cast<uint16_t>(i), true};
  uint16_t first = Index(ShadedTexture(base, 0));
  for (int shade = 1; shade < ShadeCount; ++shade) Index(ShadedTexture(base, shade));
  return {first, true};
}

Material ModelTextures::Single(const std::string& name) { return {Index(name), false}; }

int ShadeFor(Point outward) {
  Point n = Normalized(outward);
  if (n.up > 0.6f) return 0;
  if (n.up < -0.6f) return 2;
  // Light from behind the starting camera's left shoulder: the camera looks
  // along +z with +x on its right.
  float lit = -0.55f * n.x - 0.83f * n.z;
  if (lit > 0.55f) return 0;
  return lit > -0.1f ? 1 : 2;
}

void MeshBuilder::Triangle(Point a, Point b, Point c, TexCoord ta, TexCoord tb, TexCoord tc, Material material,
                           Point outward) {
  // Wound as the game's files are: once stored y down, (c - a) x (b - a) points into
  // the model, which here (y up) is the same as pointing out.
  Point ab = Sub(b, a), ac = Sub(c, a);
  Point normal{ac.up * ab.z - ac.z * ab.up, ac.z * ab.x - ac.x * ab.z, ac.x * ab.up - ac.up * ab.x};
  if (normal.x * outward.x + normal.up * outward.up + normal.z * outward.z < 0) {
    std::swap(b, c);
    std::swap(tb, tc);
  }
  auto base = static_cast<int16_t>(node.vertices.size());
  auto texBase = static_cast<int16_t>(node.texCoords.size());
  node.vertices.insert(node.vertices.end(), {Stored(a), Stored(b), Stored(c)});
  node.texCoords.push_back({ta.u, ta.v});
  node.texCoords.push_back({tb.u, tb.v});
  node.texCoords.push_back({tc.u, tc.v});
  RsmFileFace face;
  face.vertexIndex = {base, static_cast<int16_t>(base + 1), static_cast<int16_t>(base + 2)};
  face.texCoordIndex = {texBase, static_cast<int16_t>(texBase + 1), static_cast<int16_t>(texBase + 2)};
  face.textureSlot = static_cast<uint16_t>(material.texture + (material.shaded ? ShadeFor(outward) : 0));
  node.faces.push_back(face);
}

void MeshBuilder::Quad(Point a, Point b, Point c, Point d, TexCoord ta, TexCoord tb, TexCoord tc, TexCoord td,
                       Material material, Point outward) {
  Triangle(a, b, c, ta, tb, tc, material, outward);
  Triangle(a, c, d, ta, tc, td, material, outward);
}

void MeshBuilder::Box(Point low, Point high, Material material, float tile) {
  float sx = high.x - low.x, sy = high.up - low.up, sz = high.z - low.z;
  auto repeat = [tile](float size) { return tile > 0 ? size / tile : 1.0f; };
  Walls(low, high, material, repeat(sx), repeat(sz), repeat(sy));
  // The top, seen from above: u along x, v along z.
  float u = repeat(sx), v = repeat(sz);
  Quad({low.x, high.up, low.z}, {high.x, high.up, low.z}, {high.x, high.up, high.z}, {low.x, high.up, high.z},
       {0, 0}, {u, 0}, {u, v}, {0, v}, material, {0, 1, 0});
}

void MeshBuilder::Walls(Point low, Point high, Material material, float acrossX, float acrossZ, float down) {
  float x0 = low.x, x1 = high.x, y0 = low.up, y1 = high.up, z0 = low.z, z1 = high.z;
  // Each side from its top left, as seen from outside.
  Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, {0, 0}, {acrossX, 0}, {acrossX, down}, {0, down},
       material, {0, 0, -1});
  Quad({x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {0, 0}, {acrossX, 0}, {acrossX, down}, {0, down},
       material, {0, 0, 1});
  Quad({x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {0, 0}, {acrossZ, 0}, {acrossZ, down}, {0, down},
       material, {-1, 0, 0});
  Quad({x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {x1, y0, z0}, {0, 0}, {acrossZ, 0}, {acrossZ, down}, {0, down},
       material, {1, 0, 0});
}

void MeshBuilder::Column(float x, float z, float bottom, float top, float radiusBottom, float radiusTop, int sides,
                         Material material, float turns, float down, bool capTop, bool capBottom) {
  float slope = (radiusBottom - radiusTop) / (top - bottom);
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(sides);
    float am = (a0 + a1) * 0.5f;
    Point outward{std::cos(am), slope, std::sin(am)};
    Point b0{x + radiusBottom * std::cos(a0), bottom, z + radiusBottom * std::sin(a0)};
    Point b1{x + radiusBottom * std::cos(a1), bottom, z + radiusBottom * std::sin(a1)};
    float u0 = turns * static_cast<float>(i) / static_cast<float>(sides);
    float u1 = turns * static_cast<float>(i + 1) / static_cast<float>(sides);
    if (radiusTop <= 0) {
      Point apex{x, top, z};
      Triangle(apex, b1, b0, {(u0 + u1) * 0.5f, 0}, {u1, down}, {u0, down}, material, outward);
    } else {
      Point t0{x + radiusTop * std::cos(a0), top, z + radiusTop * std::sin(a0)};
      Point t1{x + radiusTop * std::cos(a1), top, z + radiusTop * std::sin(a1)};
      Quad(t1, t0, b0, b1, {u1, 0}, {u0, 0}, {u0, down}, {u1, down}, material, outward);
      if (capTop)
        Triangle({x, top, z}, t0, t1, {0.5f, 0.5f}, {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)},
                 {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)}, material, {0, 1, 0});
    }
    if (capBottom)
      Triangle({x, bottom, z}, b1, b0, {0.5f, 0.5f}, {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)},
               {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)}, material, {0, -1, 0});
  }
}

void MeshBuilder::GableRoof(float x0, float x1, float z0, float z1, float eaves, float ridge, float gableX0,
                            float gableX1, Material roof, Material gable, float tile) {
  float zm = (z0 + z1) * 0.5f, top = eaves + ridge;
  float slopeLength = std::sqrt((zm - z0) * (zm - z0) + ridge * ridge);
  float u = (x1 - x0) / tile, v = slopeLength / tile;
  // Each slope from the ridge (top of the picture) down to the eaves.
  Quad({x0, top, zm}, {x1, top, zm}, {x1, eaves, z0}, {x0, eaves, z0}, {0, 0}, {u, 0}, {u, v}, {0, v}, roof,
       {0, zm - z0, -ridge});
  Quad({x1, top, zm}, {x0, top, zm}, {x0, eaves, z1}, {x1, eaves, z1}, {0, 0}, {u, 0}, {u, v}, {0, v}, roof,
       {0, z1 - zm, ridge});
  float gz0 = zm + (z0 - zm) * 0.92f, gz1 = zm + (z1 - zm) * 0.92f;  // just under the slopes
  float gtop = eaves + ridge * 0.92f;
  Triangle({gableX0, gtop, zm}, {gableX0, eaves, gz1}, {gableX0, eaves, gz0}, {0.5f, 0}, {1, 1}, {0, 1}, gable,
           {-1, 0, 0});
  Triangle({gableX1, gtop, zm}, {gableX1, eaves, gz0}, {gableX1, eaves, gz1}, {0.5f, 0}, {1, 1}, {0, 1}, gable,
           {1, 0, 0});
}

void MeshBuilder::CrossedQuads(Point base, float width, float height, int planes, Material material,
                               float firstAngle) {
  for (int i = 0; i < planes; ++i) {
    float a = firstAngle + Pi * static_cast<float>(i) / static_cast<float>(planes);
    Point half{std::cos(a) * width * 0.5f, 0, std::sin(a) * width * 0.5f};
    Point left = Sub(base, half), right = Add(base, half);
    Point up{0, height, 0};
    Quad(Add(left, up), Add(right, up), right, left, {0, 0}, {1, 0}, {1, 1}, {0, 1}, material,
         {-half.z, 0, half.x});
  }
}

void MeshBuilder::Lump(Point centre, float rx, float ry, float rz, int rings, int segments, uint32_t seed,
                       Material material) {
  auto at = [&](int ring, int segment) {
    float polar = Pi * static_cast<float>(ring) / static_cast<float>(rings);
    float azimuth = 2 * Pi * static_cast<float>(segment % segments) / static_cast<float>(segments);
    Point direction{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
    float bump = ring == 0 || ring == rings ? 1.0f : 0.8f + 0.4f * Hash01(ring, segment % segments, seed);
    Point p{centre.x + direction.x * rx * bump, centre.up + direction.up * ry * bump,
            centre.z + direction.z * rz * bump};
    if (p.up < centre.up - ry * 0.3f) p.up = centre.up - ry * 0.3f;  // a flat underside
    return p;
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      Point a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      Point outward = Sub(Times(Add(Add(a, b), Add(c, d)), 0.25f), centre);
      float u0 = static_cast<float>(s) / static_cast<float>(segments) * 2;
      float u1 = static_cast<float>(s + 1) / static_cast<float>(segments) * 2;
      float v0 = static_cast<float>(r) / static_cast<float>(rings), v1 = static_cast<float>(r + 1) / rings;
      if (r == 0)
        Triangle(a, c, d, {u0, v0}, {u1, v1}, {u0, v1}, material, outward);
      else if (r == rings - 1)
        Triangle(a, b, d, {u0, v0}, {u1, v0}, {u0, v1}, material, outward);
      else
        Quad(a, b, c, d, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, material, outward);
    }
}

void MeshBuilder::Bipyramid(Point centre, float radius, float below, float above, int sides, Material material,
                            float firstAngle) {
  Point top{centre.x, centre.up + above, centre.z}, bottom{centre.x, centre.up - below, centre.z};
  for (int i = 0; i < sides; ++i) {
    float a0 = firstAngle + 2 * Pi * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = firstAngle + 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(sides);
    Point p0{centre.x + radius * std::cos(a0), centre.up, centre.z + radius * std::sin(a0)};
    Point p1{centre.x + radius * std::cos(a1), centre.up, centre.z + radius * std::sin(a1)};
    float am = (a0 + a1) * 0.5f;
    Triangle(top, p1, p0, {0.5f, 0}, {1, 1}, {0, 1}, material, {std::cos(am), radius / above, std::sin(am)});
    Triangle(bottom, p0, p1, {0.5f, 1}, {0, 0}, {1, 0}, material, {std::cos(am), -radius / below, std::sin(am)});
  }
}

RsmFileNode MakeNode(const std::string& name, const std::string& parent, Point position) {
  RsmFileNode node;
  node.name = name;
  node.parentName = parent;
  node.position = {position.x, -position.up, position.z};
  return node;
}

void UseAllTextures(RsmFile& file, const ModelTextures& textures) {
  file.textures = textures.Names();
  for (RsmFileNode& node : file.nodes) {
    node.textureIndices.clear();
    for (size_t i = 0; i < textures.Names().size(); ++i) node.textureIndices.push_back(static_cast<int32_t>(i));
  }
}
