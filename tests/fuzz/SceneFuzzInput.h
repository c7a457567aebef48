// Fuzz input as a whole scene: a world, the models it names and its ground in
// one input, with the drawing budget to prepare it in. Laid out as
//   1 byte   the budget: 16 KiB times 2 to the power (byte % 12), 16 KiB to 32 MiB
//   4 bytes  the world's length, then the world file
//   4 bytes  how many models follow (at most MaxSceneModels), then for each its
//            length and its file, for the world's distinct model names in order
//   the rest the ground file
// Lengths are little-endian and cut to what the input holds, so any bytes are a scene.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t MaxSceneModels = 64;

struct SceneFuzzParts {
  uint64_t budget = 16 << 10;
  std::vector<uint8_t> world;
  std::vector<std::vector<uint8_t>> models;
  std::vector<uint8_t> ground;
};

inline uint64_t SceneFuzzBudget(uint8_t byte) { return (uint64_t{16} << 10) << (byte % 12); }

inline SceneFuzzParts UnpackSceneFuzzInput(const uint8_t* data, size_t size) {
  SceneFuzzParts parts;
  size_t at = 0;
  auto word = [&]() {
    uint32_t value = 0;
    for (int i = 0; i < 4 && at < size; ++i) value |= static_cast<uint32_t>(data[at++]) << (8 * i);
    return value;
  };
  auto bytes = [&](uint32_t length) {
    const size_t taken = std::min<size_t>(length, size - at);
    std::vector<uint8_t> out(data + at, data + at + taken);
    at += taken;
    return out;
  };
  if (size == 0) return parts;
  parts.budget = SceneFuzzBudget(data[at++]);
  parts.world = bytes(word());
  const uint32_t models = std::min(word(), MaxSceneModels);
  for (uint32_t k = 0; k < models && at < size; ++k) parts.models.push_back(bytes(word()));
  parts.ground.assign(data + at, data + size);
  return parts;
}

inline std::vector<uint8_t> PackSceneFuzzInput(uint8_t budgetByte, const std::vector<uint8_t>& world,
                                               const std::vector<std::vector<uint8_t>>& models,
                                               const std::vector<uint8_t>& ground) {
  std::vector<uint8_t> out{budgetByte};
  auto word = [&](size_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  word(world.size());
  out.insert(out.end(), world.begin(), world.end());
  word(models.size());
  for (const std::vector<uint8_t>& model : models) {
    word(model.size());
    out.insert(out.end(), model.begin(), model.end());
  }
  out.insert(out.end(), ground.begin(), ground.end());
  return out;
}
