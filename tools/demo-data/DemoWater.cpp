#include "tools/demo-data/DemoWater.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "gamedata/writers/ImageWriters.h"
#include "tools/demo-data/Noise.h"

namespace {

constexpr int Side = 128;
constexpr int Frames = 32;
constexpr float Pi = 3.14159265358979f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Two layers of ripples drifting apart and a swell along the diagonal; each moves
// a whole period over the 32 frames, so the last frame leads into the first.
std::vector<uint8_t> Frame(int frame) {
  float t = static_cast<float>(frame) / Frames;
  std::vector<uint8_t> rgb;
  rgb.reserve(Side * Side * 3);
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) {
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      float drift = TiledFractalNoise(fx + Side * t, fy, Side, 4, 4, 3, 301);
      float across = TiledFractalNoise(fx, fy - Side * t, Side, 6, 3, 2, 302);
      float swell = std::sin(2 * Pi * (3.0f * (fx + fy) / Side - t));
      float shade = 0.55f * drift + 0.45f * across + 0.12f * swell;
      float r = 0.02f + 0.30f * shade, g = 0.18f + 0.40f * shade, b = 0.40f + 0.40f * shade;
      float glint = Clamp01((shade - 0.64f) / 0.12f);
      rgb.push_back(Byte(r + 0.6f * glint));
      rgb.push_back(Byte(g + 0.5f * glint));
      rgb.push_back(Byte(b + 0.4f * glint));
    }
  return rgb;
}

}  // namespace

std::vector<DemoFile> MakeDemoWaterPictures() {
  std::vector<DemoFile> files;
  for (int frame = 0; frame < Frames; ++frame) {
    char name[32];
    std::snprintf(name, sizeof name, "\\water0%02d.jpg", frame);
    files.push_back({std::string(WaterFolderOnDisk) + name, MakeJpeg(Side, Side, Frame(frame), 85)});
  }
  return files;
}
