// scene-fuzz-seeds [DEMO_FOLDER] FOLDER: the starting inputs of the scene fuzzer
// (SceneFuzzInput.h) as NAME.scene: each world of the demo folder with its models
// and ground, and scenes from the writers, among them one whose static faces pass
// its budget many times over.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/RswData.h"
#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RsmWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/fuzz/SceneFuzzInput.h"
#include "tests/support/HeavyScenes.h"

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The budget byte of 32 MiB, which the demo's worlds fit.
constexpr uint8_t Roomy = 11;

bool PackDemoWorlds(const fs::path& demo, const fs::path& folder) {
  GameFiles files;
  bool written = true;
  for (const auto& entry : fs::directory_iterator(demo / "data")) {
    if (entry.path().extension() != ".rsw") continue;
    std::optional<std::vector<uint8_t>> world = files.Read(entry.path().string());
    RswData read;
    if (!world || !ParseRsw(world->data(), world->size(), read).Readable()) continue;
    const std::string gameFolder = demo.string() + "/";
    std::vector<std::vector<uint8_t>> models;
    for (const std::string& name : read.modelNames)
      models.push_back(files.Read(ComposeGamePath(gameFolder, "data\\model", name)).value_or(std::vector<uint8_t>()));
    std::vector<uint8_t> ground = files.Read(ComposeGamePath(gameFolder, "data", read.groundName)).value_or(std::vector<uint8_t>());
    written = Write(folder / ("demo-" + entry.path().stem().string() + ".scene"),
                    PackSceneFuzzInput(Roomy, *world, models, ground)) && written;
  }
  return written;
}

// count placements of a model of faces triangles over a small flat ground.
std::vector<uint8_t> Placements(uint8_t budgetByte, int count, int faces) {
  RswFile world;
  world.groundName = "seed.gnd";
  for (int i = 0; i < count; ++i) {
    RswObject object;
    object.modelName = "seed.rsm";
    object.position[0] = static_cast<float>(i % 20) * 30.0f - 300.0f;
    object.position[2] = static_cast<float>(i / 20) * 30.0f - 300.0f;
    world.objects.push_back(object);
  }
  return PackSceneFuzzInput(budgetByte, MakeRsw(world), {MakeRsm(GridModel(faces, "seed.bmp"))},
                            WriteGnd(FlatGnd(32, 32, {"seed.bmp"})));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: scene-fuzz-seeds [DEMO_FOLDER] FOLDER\n", stderr);
    return 2;
  }
  const fs::path folder(argv[argc - 1]);
  std::error_code error;
  fs::create_directories(folder, error);
  bool written = argc == 3 ? PackDemoWorlds(argv[1], folder) : true;
  // 300 placements of 2,000 faces: 1.8 million corners against a budget of 1 MiB.
  written = Write(folder / "past-budget.scene", Placements(6, 300, 2000)) && written;
  written = Write(folder / "within-budget.scene", Placements(Roomy, 12, 200)) && written;
  if (!written) std::fprintf(stderr, "scene-fuzz-seeds: can't write into %s\n", folder.string().c_str());
  return written ? 0 : 1;
}
