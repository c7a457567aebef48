#include "viewer/map/CellPick.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "viewer/map/GroundFrame.h"

namespace {

using Corners = std::array<float, 4>;  // south-west, south-east, north-west, north-east

struct Ray3 {
  double o[3];
  double d[3];
};

// Möller and Trumbore: the distance along the ray to the triangle, if it meets it in front.
std::optional<double> MeetTriangle(const Ray3& ray, const double a[3], const double b[3], const double c[3]) {
  const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double p[3] = {ray.d[1] * e2[2] - ray.d[2] * e2[1], ray.d[2] * e2[0] - ray.d[0] * e2[2],
                       ray.d[0] * e2[1] - ray.d[1] * e2[0]};
  const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
  if (std::fabs(det) < 1e-12) return std::nullopt;
  const double inv = 1.0 / det;
  const double s[3] = {ray.o[0] - a[0], ray.o[1] - a[1], ray.o[2] - a[2]};
  const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inv;
  constexpr double Edge = 1e-9;
  if (u < -Edge || u > 1 + Edge) return std::nullopt;
  const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
  const double v = (ray.d[0] * q[0] + ray.d[1] * q[1] + ray.d[2] * q[2]) * inv;
  if (v < -Edge || u + v > 1 + Edge) return std::nullopt;
  const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inv;
  if (t <= 0) return std::nullopt;
  return t;
}

std::optional<double> MeetCell(const Ray3& ray, double x0, double y0, double size, const Corners& h) {
  for (float value : h)
    if (!std::isfinite(value)) return std::nullopt;
  const double sw[3] = {x0, y0, h[0]}, se[3] = {x0 + size, y0, h[1]};
  const double nw[3] = {x0, y0 + size, h[2]}, ne[3] = {x0 + size, y0 + size, h[3]};
  std::optional<double> first = MeetTriangle(ray, sw, se, ne);
  std::optional<double> second = MeetTriangle(ray, sw, ne, nw);
  if (first && second) return std::min(*first, *second);
  return first ? first : second;
}

// The surface's height (downwards) at (x, y) within the cell whose south-west corner is at (x0, y0).
double SurfaceAt(const Corners& h, double x0, double y0, double size, double x, double y) {
  const double u = std::clamp((x - x0) / size, 0.0, 1.0), v = std::clamp((y - y0) / size, 0.0, 1.0);
  return h[0] * (1 - u) * (1 - v) + h[1] * u * (1 - v) + h[2] * (1 - u) * v + h[3] * u * v;
}

// Walks the cells of a grid of columns x rows cells of the given size that the
// ray's shadow on the map crosses, nearest first, until one of them meets it.
template <typename HeightsAt>
std::optional<double> March(const Ray3& ray, int32_t columns, int32_t rows, double size, HeightsAt heightsAt,
                            int32_t& hitColumn, int32_t& hitRow) {
  if (columns <= 0 || rows <= 0) return std::nullopt;
  const double extent[2] = {columns * size, rows * size};
  // Where the ray's shadow is over the grid's rectangle.
  double enter = 0, leave = std::numeric_limits<double>::infinity();
  for (int axis = 0; axis < 2; ++axis) {
    if (ray.d[axis] == 0) {
      if (ray.o[axis] < 0 || ray.o[axis] > extent[axis]) return std::nullopt;
      continue;
    }
    double t0 = (0 - ray.o[axis]) / ray.d[axis], t1 = (extent[axis] - ray.o[axis]) / ray.d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter > leave) return std::nullopt;
  int32_t cell[2];
  int32_t step[2];
  double next[2], delta[2];
  const int32_t limits[2] = {columns, rows};
  for (int axis = 0; axis < 2; ++axis) {
    const double at = ray.o[axis] + ray.d[axis] * enter;
    cell[axis] = std::clamp(static_cast<int32_t>(std::floor(at / size)), 0, limits[axis] - 1);
    if (ray.d[axis] > 0) {
      step[axis] = 1;
      next[axis] = ((cell[axis] + 1) * size - ray.o[axis]) / ray.d[axis];
      delta[axis] = size / ray.d[axis];
    } else if (ray.d[axis] < 0) {
      step[axis] = -1;
      next[axis] = (cell[axis] * size - ray.o[axis]) / ray.d[axis];
      delta[axis] = -size / ray.d[axis];
    } else {
      step[axis] = 0;
      next[axis] = delta[axis] = std::numeric_limits<double>::infinity();
    }
  }
  // A ray through a corner can step twice there; every cell on the way is tried. A
  // hostile header's millions of columns are not walked: the view reaches 10,000
  // units, 2,000 cells, and the largest real grids are 2,048 cells a side.
  const int64_t most = std::min<int64_t>(int64_t{columns} + rows + 2, 1 << 14);
  for (int64_t k = 0; k < most; ++k) {
    Corners h;
    if (heightsAt(cell[0], cell[1], h)) {
      std::optional<double> t = MeetCell(ray, cell[0] * size, cell[1] * size, size, h);
      if (t) {
        hitColumn = cell[0];
        hitRow = cell[1];
        return t;
      }
    }
    const int axis = next[0] < next[1] ? 0 : 1;
    if (!std::isfinite(next[axis]) || next[axis] > leave) break;
    const int32_t from[2] = {cell[0], cell[1]};
    cell[axis] += step[axis];
    if (cell[axis] < 0 || cell[axis] >= limits[axis]) break;
    // The cells have no walls: a ray that passes above one cell's edge and below the
    // next one's (heights grow downwards) meets the step between them, which is the
    // taller cell's side.
    const double t = next[axis];
    const double x = ray.o[0] + ray.d[0] * t, y = ray.o[1] + ray.d[1] * t, z = ray.o[2] + ray.d[2] * t;
    Corners before, after;
    const bool aboveBefore =
        !heightsAt(from[0], from[1], before) || z <= SurfaceAt(before, from[0] * size, from[1] * size, size, x, y);
    if (aboveBefore && heightsAt(cell[0], cell[1], after) &&
        z > SurfaceAt(after, cell[0] * size, cell[1] * size, size, x, y) && t > 0) {
      hitColumn = cell[0];
      hitRow = cell[1];
      return t;
    }
    next[axis] += delta[axis];
  }
  return std::nullopt;
}

}  // namespace

CellHit PickCell(const GroundRay& ray, const GatData* gat, const GndData* ground) {
  CellHit hit;
  const Ray3 r{{ray.origin.x, ray.origin.y, ray.origin.z}, {ray.direction.x, ray.direction.y, ray.direction.z}};
  int32_t column = 0, row = 0;
  std::optional<double> t;
  if (gat && !gat->cells.empty()) {
    t = March(r, gat->width, gat->height, GatCellSize,
              [gat](int32_t x, int32_t y, Corners& h) {
                const GatCell* cell = gat->CellAt(x, y);
                if (!cell) return false;
                h = cell->heights;
                return true;
              },
              column, row);
  } else if (ground && !ground->cells.empty()) {
    t = March(r, ground->width, ground->height, GroundCellSize,
              [ground](int32_t c, int32_t rr, Corners& h) {
                const size_t index = static_cast<size_t>(rr) * static_cast<size_t>(ground->width) + c;
                if (index >= ground->cells.size()) return false;
                const GroundCell& cell = ground->cells[index];
                if (!ground->SurfaceAt(cell.topSurface)) return false;
                h = {cell.heights[0], cell.heights[1], cell.heights[2], cell.heights[3]};
                return true;
              },
              column, row);
  }
  if (!t) return hit;
  hit.hit = true;
  hit.distance = *t;
  hit.point = Vec3{static_cast<float>(r.o[0] + r.d[0] * *t), static_cast<float>(r.o[1] + r.d[1] * *t),
                   static_cast<float>(r.o[2] + r.d[2] * *t)};
  CellOf(hit.point, hit.x, hit.y);
  // On a shared edge the point may round into the neighbour: the cell met is the one walked to.
  if (gat && !gat->cells.empty()) {
    hit.x = column;
    hit.y = row;
  } else {
    hit.x = std::clamp(hit.x, column * 2, column * 2 + 1);
    hit.y = std::clamp(hit.y, row * 2, row * 2 + 1);
  }
  return hit;
}

// The scene is drawn moved down 50 and mirrored in z (the frame's placement), the
// ground centred on the origin with its rows along z and its heights up the y axis
// with their sign reversed.
Vec3 GroundLocalFromView(Vec3 p, const MapExtent& extent) {
  return Vec3{p.x + extent.halfX, -p.z + extent.halfY, -(p.y + 50.0f)};
}

Vec3 GroundLocalDirectionFromView(Vec3 d) { return Vec3{d.x, -d.z, -d.y}; }

Vec3 ViewFromGroundLocal(Vec3 g, const MapExtent& extent) {
  return Vec3{g.x - extent.halfX, -g.z - 50.0f, -(g.y - extent.halfY)};
}

void CellOf(Vec3 g, int32_t& x, int32_t& y) {
  auto clampToInt = [](double v) {
    if (!std::isfinite(v)) return int32_t{0};
    return static_cast<int32_t>(std::clamp(std::floor(v), -2147483648.0, 2147483647.0));
  };
  x = clampToInt(g.x / GatCellSize);
  y = clampToInt(g.y / GatCellSize);
}
