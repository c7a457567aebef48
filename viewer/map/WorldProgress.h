// What a world's loading reports while it runs, for the program to show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct WorldProgress {
  enum class Step { Ground, Model };
  Step step = Step::Ground;
  int32_t modelNumber = 0;  // 1 for the first distinct model
  int32_t modelCount = 0;
  std::string modelName;  // as the world file has it (CP949 bytes)
};

// Called before the ground and before each distinct model is read; may be empty.
using WorldProgressReport = std::function<void(const WorldProgress&)>;
