#include "tests/support/x11/MovingPixels.h"

#include <chrono>
#include <thread>

std::vector<uint8_t> MovingPixels(const XServer& x, const std::vector<uint8_t>& first, int shots) {
  const int width = x.Width(), height = x.Height();
  std::vector<uint8_t> moved(static_cast<size_t>(width) * height, 0);
  for (int shot = 0; shot < shots; ++shot) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const std::vector<uint8_t> now = x.Screenshot();
    for (size_t i = 0; i < moved.size(); ++i)
      moved[i] |= now[i * 3] != first[i * 3] || now[i * 3 + 1] != first[i * 3 + 1] || now[i * 3 + 2] != first[i * 3 + 2];
  }
  constexpr int Widen = 3;
  std::vector<uint8_t> mask(moved.size(), 0);
  for (int y = 0; y < height; ++y)
    for (int column = 0; column < width; ++column) {
      if (!moved[static_cast<size_t>(y) * width + column]) continue;
      for (int dy = -Widen; dy <= Widen; ++dy)
        for (int dx = -Widen; dx <= Widen; ++dx) {
          const int my = y + dy, mx = column + dx;
          if (my >= 0 && my < height && mx >= 0 && mx < width) mask[static_cast<size_t>(my) * width + mx] = 1;
        }
    }
  return mask;
}

int DifferingOutside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const std::vector<uint8_t>& mask) {
  int differing = 0;
  for (size_t i = 0; i < mask.size(); ++i)
    differing += !mask[i] && (a[i * 3] != b[i * 3] || a[i * 3 + 1] != b[i * 3 + 1] || a[i * 3 + 2] != b[i * 3 + 2]);
  return differing;
}
