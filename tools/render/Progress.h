// How far a batch has come, on standard error: a bar redrawn in place on a
// terminal, a plain line per file otherwise (a log, a pipe).
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class BatchProgress {
 public:
  BatchProgress(size_t total, std::FILE* out, bool terminal);
  // Before a file is drawn.
  void Starting(size_t number, const std::string& name);
  // After it: its outcome, problem empty when it was drawn.
  void Done(size_t number, const std::string& name, double seconds, const std::string& problem);
  // Ends the bar's line.
  void Finish();

  // "m:ss" for the time left.
  static std::string Clock(double seconds);

 private:
  double SecondsLeft(size_t done) const;

  size_t total;
  std::FILE* out;
  bool terminal;
  std::chrono::steady_clock::time_point start;
};
