// What the drawing caches of one scene may hold in all: the static tiles, the
// ground's quads, buffer and lightmap atlas, the water's cells. A few bytes of a
// file can place a model a million times or claim a huge ground; past the budget
// a cache is not made and what it would have held is drawn without it (instances
// one by one, the ground cell by cell), more slowly but within what the machine has.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

// 1 GiB: the largest real worlds need a few hundred megabytes.
constexpr uint64_t SceneDrawingBudget = 1ull << 30;

// The budget on a machine with this much memory (0: not known): SceneDrawingBudget,
// or a quarter of the memory where that is less.
constexpr uint64_t DrawingBudgetFor(uint64_t physicalBytes) {
  return physicalBytes == 0 ? SceneDrawingBudget : std::min(SceneDrawingBudget, physicalBytes / 4);
}

class DrawingBudget {
 public:
  explicit DrawingBudget(uint64_t limitIn = SceneDrawingBudget) : limit(limitIn) {}

  // Takes bytes when they fit what is left, and says so. Otherwise takes nothing
  // and the budget counts as reached; a smaller cache asked for later may still fit.
  bool Take(uint64_t bytes);
  // Gives back bytes taken before: what a cache held only until OpenGL had its copy.
  void Give(uint64_t bytes) { spent -= std::min(bytes, spent); }

  uint64_t Limit() const { return limit; }
  uint64_t Spent() const { return spent; }
  uint64_t Peak() const { return peak; }
  bool Reached() const { return reached; }
  // What the user is told once the budget was reached; empty while it was not.
  std::string Notice() const;

 private:
  uint64_t limit;
  uint64_t spent = 0;
  uint64_t peak = 0;
  bool reached = false;
};
