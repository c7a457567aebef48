// A run of the viewer for the drawing benchmarks (scripts/bench.sh), asked for on
// the command line and nowhere else: the camera placed at a given eye, point
// looked at and up vector instead of the start, frames drawn for a given time as
// they come, then their count on standard output and the end of the program.
#pragma once

#include <cstdint>
#include <string>

struct BenchmarkRun {
  bool camera = false;
  float eye[3] = {0, 0, 1}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  double seconds = 0;  // 0: no timed run
  // Counted from the first frame.
  uint32_t frames = 0;
  uint32_t startMs = 0;
};

// "--benchmark-camera EX,EY,EZ,AX,AY,AZ,UX,UY,UZ" or "--benchmark-seconds S": true
// when the option is one of these (next is its value); problem says what is wrong with it.
bool ReadBenchmarkOption(const std::string& option, const char* next, BenchmarkRun& run, std::string& problem);

// After each frame: true once the run's time is over, with "benchmark: N frames in T s" printed.
bool BenchmarkFrameDrawn(BenchmarkRun& run, uint32_t nowMs);
