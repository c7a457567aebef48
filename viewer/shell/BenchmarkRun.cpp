#include "viewer/shell/BenchmarkRun.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

bool ReadBenchmarkOption(const std::string& option, const char* next, BenchmarkRun& run, std::string& problem) {
  if (option != "--benchmark-camera" && option != "--benchmark-seconds") return false;
  if (!next) {
    problem = option + " needs a value";
    return true;
  }
  std::string value(next);
  if (option == "--benchmark-seconds") {
    char* end = nullptr;
    run.seconds = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || *end != '\0' || !(run.seconds > 0) || !std::isfinite(run.seconds))
      problem = "--benchmark-seconds takes a number of seconds above 0, not " + value;
    return true;
  }
  float numbers[9];
  std::istringstream fields(value);
  std::string field;
  int count = 0;
  while (std::getline(fields, field, ',')) {
    char* end = nullptr;
    const float number = std::strtof(field.c_str(), &end);
    if (count >= 9 || end == field.c_str() || *end != '\0' || !std::isfinite(number)) {
      count = -1;
      break;
    }
    numbers[count++] = number;
  }
  if (count != 9) {
    problem = "--benchmark-camera takes nine numbers EX,EY,EZ,AX,AY,AZ,UX,UY,UZ, not " + value;
    return true;
  }
  for (int k = 0; k < 3; ++k) run.eye[k] = numbers[k], run.at[k] = numbers[3 + k], run.up[k] = numbers[6 + k];
  run.camera = true;
  return true;
}

bool BenchmarkFrameDrawn(BenchmarkRun& run, uint32_t nowMs) {
  if (run.seconds <= 0) return false;
  if (run.frames++ == 0) {
    run.startMs = nowMs;
    return false;
  }
  const double elapsed = static_cast<uint32_t>(nowMs - run.startMs) / 1000.0;
  if (elapsed < run.seconds) return false;
  // The first frame only starts the clock.
  std::printf("benchmark: %u frames in %.3f s\n", run.frames - 1, elapsed);
  std::fflush(stdout);
  return true;
}
