#include "viewer/shell/WorldScene.h"

#include <cstdio>

#include "gamedata/GameFiles.h"
#include "viewer/shell/ViewerState.h"

namespace {

void ShowProgress(WindowHandle window, GameFiles& files, const WorldProgress& progress) {
  if (progress.step == WorldProgress::Step::Ground) {
    SetTitleText(window, "Morvic : Loading Ground");
  } else {
    SetTitleText(window, "Morvic : Loading Models (%d\\%d) : %s", progress.modelNumber, progress.modelCount,
                 ReadableName(files.Converters(), progress.modelName).c_str());
  }
}

// Names keep the world file's bytes; a log that can't be created is left out.
void WriteModelLog(const World& world) {
  FILE* log = std::fopen("sortie.txt", "w");
  if (!log) return;
  for (size_t k = 0; k < world.modelNames.size() && k < world.loadedFlags.size(); ++k)
    std::fprintf(log, "%d %d %s\n", world.loadedFlags[k], static_cast<int>(k + 1), world.modelNames[k].c_str());
  std::fclose(log);
}

}  // namespace

void LoadWorldScene(World& world, const std::string& gameFolder, const std::string& path, WindowHandle window,
                    const TextureMaker& maker, GameFiles* files) {
  GameFiles own;
  GameFiles& reading = files ? *files : own;
  world.Load(
      gameFolder, path,
      [window, &reading](const WorldProgress& progress) { ShowProgress(window, reading, progress); }, maker,
      &reading);
  WriteModelLog(world);
  SetTitleText(window, "Morvic : Displaying");
}
