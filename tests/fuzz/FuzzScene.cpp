// Any bytes as a whole scene (SceneFuzzInput.h): the world, its models and its
// ground are read from a game folder as the viewer reads them, textures by the
// maker that makes none, and everything drawing prepares is made without GL
// within a small budget: the ground's quads and buffer layout, the water, the
// static tiles' capture, grouping and vertices. No count may wrap, nothing may
// be read or written outside its buffer, and the budget must hold.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/RswData.h"
#include "tests/fuzz/SceneFuzzInput.h"
#include "viewer/map/World.h"

namespace fs = std::filesystem;

namespace {

// The game folder the parts are written into, made once and removed at the end.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/morvic-fuzz-scene-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (!made) abort();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Folder(), ignored);
    });
    return fs::path(made);
  }();
  return folder;
}

// Names the world gives, as a file below folder: only plain names of a few
// characters (a mutated name that isn't is simply not there, as in a game folder).
bool WriteNamed(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  if (name.empty() || name.size() > 120) return false;
  fs::path path = folder;
  std::string part;
  for (size_t i = 0; i <= name.size(); ++i) {
    const char c = i < name.size() ? name[i] : '\\';
    if (c == '\\') {
      if (part.empty() || part == "." || part == "..") return false;
      path /= part;
      part.clear();
      continue;
    }
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
    if (!plain) return false;
    part += c;
  }
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SceneFuzzParts parts = UnpackSceneFuzzInput(data, size);
  const fs::path& folder = Folder();
  std::error_code ignored;
  fs::remove_all(folder / "data", ignored);
  fs::create_directories(folder / "data" / "model", ignored);

  RswData names;
  if (ParseRsw(parts.world.data(), parts.world.size(), names).Readable()) {
    WriteNamed(folder / "data", names.groundName, parts.ground);
    for (size_t k = 0; k < parts.models.size() && k < names.modelNames.size(); ++k)
      WriteNamed(folder / "data" / "model", names.modelNames[k], parts.models[k]);
  }

  auto budget = std::make_shared<DrawingBudget>(parts.budget);
  GameFiles files;
  World world;
  world.LoadBytes(parts.world.data(), parts.world.size(), folder.string() + "/", nullptr, NoGlTextureMaker(), &files,
                  budget);
  world.PrepareDrawingWithoutGl();

  if (budget->Peak() > budget->Limit() || budget->Spent() > budget->Limit()) __builtin_trap();
  if (world.staticBatches.CornerCount() > static_cast<uint64_t>(INT32_MAX)) __builtin_trap();
  for (size_t i = 0; i < world.instances.size(); ++i) {
    if (!world.staticBatches.IsStatic(i)) continue;
    const size_t m = static_cast<size_t>(world.instances[i].modelIndex);
    if (m >= world.models.size() || !world.loadedFlags[m] || world.models[m].IsSecondGeneration()) __builtin_trap();
  }
  // What did not fit is told.
  if (budget->Reached() != !world.DrawingNotice().empty()) __builtin_trap();
  return 0;
}
