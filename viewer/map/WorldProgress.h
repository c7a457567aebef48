// What a world's loading reports while it runs, for the program to show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct WorldProgress {
  // Working: inside a long step, with nothing new to tell (a chance to stop).
  enum class Step { Ground, Model, Working };
  Step step = Step::Ground;
  int32_t modelNumber = 0;  // 1 for the first distinct model
  int32_t modelCount = 0;
  std::string modelName;  // as the world file has it (CP949 bytes)
};

// Called before the ground, before each distinct model and now and then inside a
// long step; returns false to stop the load there. May be empty.
using WorldProgressReport = std::function<bool(const WorldProgress&)>;
