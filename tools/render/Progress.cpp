#include "tools/render/Progress.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int BarWidth = 30;
constexpr size_t NameRoom = 40;

// The end of a long name, which tells more than its folders.
std::string Shortened(const std::string& name) {
  if (name.size() <= NameRoom) return name;
  return "..." + name.substr(name.size() - (NameRoom - 3));
}

}  // namespace

BatchProgress::BatchProgress(size_t totalIn, std::FILE* outIn, bool terminalIn)
    : total(totalIn), out(outIn), terminal(terminalIn), start(std::chrono::steady_clock::now()) {}

std::string BatchProgress::Clock(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  long whole = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

double BatchProgress::SecondsLeft(size_t done) const {
  if (done == 0) return 0;
  double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return spent / double(done) * double(total - std::min(done, total));
}

void BatchProgress::Starting(size_t number, const std::string& name) {
  if (!terminal) return;
  size_t done = number - 1;
  int filled = total ? static_cast<int>(BarWidth * done / total) : BarWidth;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(BarWidth, '.');
  // Cleared to the end of the line: a shorter name must not leave the old one's tail.
  std::fprintf(out, "\r[%s] %zu/%zu %-*s %s left\x1b[K", bar.c_str(), number, total, int(NameRoom),
               Shortened(name).c_str(), done ? Clock(SecondsLeft(done)).c_str() : "?:??");
  std::fflush(out);
}

void BatchProgress::Done(size_t number, const std::string& name, double seconds, const std::string& problem) {
  if (terminal) {
    // Failures stay on screen above the bar.
    if (!problem.empty()) std::fprintf(out, "\r\x1b[K%s: %s\n", name.c_str(), problem.c_str());
    return;
  }
  if (problem.empty())
    std::fprintf(out, "%zu/%zu %s %.2f s, %s left\n", number, total, name.c_str(), seconds,
                 Clock(SecondsLeft(number)).c_str());
  else
    std::fprintf(out, "%zu/%zu %s failed: %s\n", number, total, name.c_str(), problem.c_str());
  std::fflush(out);
}

void BatchProgress::Finish() {
  if (terminal) std::fprintf(out, "\r\x1b[K");
  std::fflush(out);
}
