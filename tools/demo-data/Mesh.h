// Builds model geometry into RSM nodes. Points are given with y up, as one
// thinks of a model; the game's model files have y pointing down, so the
// builder stores (x, -up, z). Each face picks the shade of its material from
// the way it faces the light, since the viewer draws without lighting unless the
// sun is switched on; faces are wound as the game's files wind them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/writers/RsmWriter.h"

struct Point {
  float x = 0, up = 0, z = 0;
};

struct TexCoord {
  float u = 0, v = 0;  // v = 0 is the top row of the picture
};

// A texture of the model, or the first of a material's shade files.
struct Material {
  uint16_t texture = 0;
  bool shaded = false;
};

// The texture table of one model: each file once, in the order first asked for.
class ModelTextures {
 public:
  Material Shaded(const std::string& base);
  Material Single(const std::string& name);
  const std::vector<std::string>& Names() const { return names; }

 private:
  uint16_t Index(const std::string& name);
  std::vector<std::string> names;
};

// Which of a material's shades a face with this outward direction gets.
int ShadeFor(Point outward);

class MeshBuilder {
 public:
  explicit MeshBuilder(RsmFileNode& target) : node(target) {}

  void Triangle(Point a, Point b, Point c, TexCoord ta, TexCoord tb, TexCoord tc, Material material, Point outward);
  // The corners go round the quad; it becomes the triangles a b c and a c d.
  void Quad(Point a, Point b, Point c, Point d, TexCoord ta, TexCoord tb, TexCoord tc, TexCoord td,
            Material material, Point outward);

  // An axis-aligned box without its bottom. tile: units per repeat of the
  // texture on every side; 0 stretches the whole texture over each side.
  void Box(Point low, Point high, Material material, float tile = 0);
  // A box whose vertical sides repeat the texture `acrossX` times along x and
  // `acrossZ` times along z, and `down` times from top to bottom.
  void Walls(Point low, Point high, Material material, float acrossX, float acrossZ, float down);
  // A round (or polygonal) column from `bottom` to `top` around (x, z),
  // narrowing from one radius to the other; a top radius of 0 makes a cone.
  // The texture goes `turns` times round and `down` times from top to bottom.
  void Column(float x, float z, float bottom, float top, float radiusBottom, float radiusTop, int sides,
              Material material, float turns = 1, float down = 1, bool capTop = true, bool capBottom = false);
  // A gable roof: ridge along x at height ridge above the eaves at `eaves`,
  // from x0 to x1 and z0 to z1. Slopes use roof; the two gable ends use gable
  // and stop at gableX0 / gableX1 (the walls), so the roof can overhang them.
  void GableRoof(float x0, float x1, float z0, float z1, float eaves, float ridge, float gableX0, float gableX1,
                 Material roof, Material gable, float tile);
  // `planes` upright quads through (x, base, z), turned evenly about the
  // vertical, each showing the whole texture: a crown of leaves seen from any side.
  void CrossedQuads(Point base, float width, float height, int planes, Material material, float firstAngle = 0);
  // A lumpy stone: a sphere with radii (rx, ry, rz) pushed in and out by
  // noise, flattened below so it rests on its base.
  void Lump(Point centre, float rx, float ry, float rz, int rings, int segments, uint32_t seed, Material material);
  // Two pyramids joined at their base ring: a crystal.
  void Bipyramid(Point centre, float radius, float below, float above, int sides, Material material,
                 float firstAngle = 0);

 private:
  RsmFileNode& node;
};

// A node named `name` under `parent` ("" for the root) at position (given y up).
RsmFileNode MakeNode(const std::string& name, const std::string& parent, Point position = {});
// Gives every node the whole texture table, so a face's texture slot is the
// model's texture index.
void UseAllTextures(RsmFile& file, const ModelTextures& textures);
