// A ground being designed: per cell its four corner heights (as ground files
// store them: a larger value is lower) and its material; turned into a ground
// file with tops shaded by their slope and walls wherever neighbours step.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"

// A ground texture: three shade files, or one file (water).
struct GroundMaterial {
  std::string texture;  // the shaded base, or the file name itself
  bool shaded = true;
};

class Terrain {
 public:
  // A ground of width x height cells whose corners follow heightAt(x, z), where
  // x and z are the viewer's coordinates of the point: the ground is centred
  // on the origin, columns run along x and rows along z, 10 units a cell.
  template <typename HeightFunction>
  Terrain(int w, int h, HeightFunction heightAt) : width(w), height(h), cells(static_cast<size_t>(w) * h) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        for (int k = 0; k < 4; ++k) Cell(c, r).corners[k] = heightAt(CornerX(c + (k & 1)), CornerZ(r + (k >> 1)));
  }

  struct CellData {
    std::array<float, 4> corners{};  // columns c, c + 1 of row r, then of row r + 1
    int material = 0;
  };

  int Width() const { return width; }
  int Height() const { return height; }
  CellData& Cell(int column, int row) { return cells[static_cast<size_t>(row) * width + column]; }
  const CellData& Cell(int column, int row) const { return cells[static_cast<size_t>(row) * width + column]; }

  // Viewer coordinates of corner lines and of cell centres.
  float CornerX(int column) const { return static_cast<float>(column * 10 - width * 5); }
  float CornerZ(int row) const { return static_cast<float>(row * 10 - height * 5); }
  float CentreX(int column) const { return CornerX(column) + 5.0f; }
  float CentreZ(int row) const { return CornerZ(row) + 5.0f; }
  // The cell under a point, clamped to the ground.
  int ColumnAt(float x) const;
  int RowAt(float z) const;
  // The height for a model standing at (x, z): the lowest corner of the cell
  // beneath, so that nothing floats above a slope.
  float StandingHeight(float x, float z) const;
  // The steepest rise across a cell, in height per unit of distance.
  float Slope(int column, int row) const;

  // Flattens a cell to one height; neighbours that differ get a wall.
  void Flatten(int column, int row, float level);

  GndFile ToGnd(const std::vector<GroundMaterial>& materials, int wallMaterial) const;

 private:
  int width, height;
  std::vector<CellData> cells;
};
