// morvic-export GAMEFOLDER FILE -o OUT.glb|OUT.gltf
// morvic-export GAMEFOLDER --all models|worlds|grounds -o DIR
#include <cstdio>
#include <cstring>
#include <string>

#include "gamedata/GameFiles.h"
#include "tools/export/ExportBatch.h"
#include "tools/export/ExportFile.h"
#include "tools/render/SceneLoad.h"

namespace {

constexpr const char* Usage =
    "usage: morvic-export GAMEFOLDER FILE -o OUT.glb|OUT.gltf\n"
    "       morvic-export GAMEFOLDER --all models|worlds|grounds -o DIR\n"
    "Writes a model (RSM, RSM2), a ground (GND) or a world (RSW) as glTF 2.0: .glb in one\n"
    "file, .gltf with its buffer and pictures beside it. Metres, y up: 5 game units = 1 m.\n";

}  // namespace

// Exit codes: 2 for a command line that can't be used, 1 when a single export reports a problem, 0
// for help or success. Missing textures, models that did not load and a ground problem are printed
// as warnings and leave the code at 0.
int main(int argc, char** argv) {
  std::string gameFolder, file, kind, output;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (arg == "-o" && i + 1 < argc) {
      // The next argument is taken whatever it looks like, even one that starts with a dash.
      output = argv[++i];
    } else if (arg == "--all" && i + 1 < argc) {
      kind = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      // An -o or --all that ends the line has no value to take, fails its own test above and is
      // reported here too.
      std::fprintf(stderr, "morvic-export: unknown option %s\n%s", arg.c_str(), Usage);
      return 2;
    } else if (gameFolder.empty()) {
      gameFolder = arg;
    } else if (file.empty()) {
      file = arg;
    } else {
      std::fprintf(stderr, "morvic-export: one file at a time\n%s", Usage);
      return 2;
    }
  }
  const bool batch = !kind.empty();
  // One of FILE and --all must be given, not both: with both the test reads true == true, with
  // neither false == false, and either way the usage is shown.
  if (gameFolder.empty() || output.empty() || batch == !file.empty() ||
      (batch && kind != "models" && kind != "worlds" && kind != "grounds")) {
    std::fputs(Usage, stderr);
    return 2;
  }
  // Batch mode hands its own result back as the exit code, so the checks below cover a single
  // file.
  if (batch) return ExportBatch(gameFolder, kind, output);
  GameFiles files;
  const ExportFacts facts = ExportFile(files, gameFolder, ScenePath(gameFolder, file), output);
  if (!facts.problem.empty()) {
    std::fprintf(stderr, "morvic-export: %s\n", facts.problem.c_str());
    return 1;
  }
  for (const std::string& name : facts.texturesMissing) std::fprintf(stderr, "morvic-export: texture not found: %s\n", name.c_str());
  for (const auto& [name, problem] : facts.modelsNotLoaded) std::fprintf(stderr, "morvic-export: model not loaded: %s\n", problem.c_str());
  if (!facts.groundProblem.empty()) std::fprintf(stderr, "morvic-export: %s\n", facts.groundProblem.c_str());
  std::printf("%s: %llu nodes, %llu meshes, %llu triangles in %.2f s\n", output.c_str(),
              static_cast<unsigned long long>(facts.nodes), static_cast<unsigned long long>(facts.meshes),
              static_cast<unsigned long long>(facts.triangles), facts.seconds);
  return 0;
}
