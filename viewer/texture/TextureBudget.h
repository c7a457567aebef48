// What the textures of one scene may take in all. A file's header can claim a
// huge picture in a few bytes; past the budget, textures are made as missing
// ones are, so a hostile scene can't make the viewer allocate without bound.
#pragma once

#include <cstdint>
#include <string>

// 1 GiB of texture pixels per scene: far above what the game's worlds use.
constexpr uint64_t SceneTextureBudget = 1ull << 30;

class TextureBudget {
 public:
  explicit TextureBudget(uint64_t limitIn = SceneTextureBudget) : limit(limitIn) {}

  // True when a texture of pixels fits what is left, which it then takes; it is
  // counted at 4 bytes a pixel, as OpenGL keeps textures. Once one is refused,
  // every later one is too; the first is named on standard error, the rest silently.
  bool Take(uint64_t pixels, const std::string& path);

  uint64_t Limit() const { return limit; }
  uint64_t Spent() const { return spent; }
  // The path of the first texture refused, empty while none was.
  const std::string& FirstRefused() const { return firstRefused; }

 private:
  uint64_t limit;
  uint64_t spent = 0;
  std::string firstRefused;
};
