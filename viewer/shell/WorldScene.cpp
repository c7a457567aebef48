#include "viewer/shell/WorldScene.h"

#include <cstdio>
#include <utility>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/FileFormat.h"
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

// The log's 0 says a model was not loaded; why, when it was there but not a model
// file we read, goes to standard error. A ground that could not be read is told
// there too: the world is shown without it.
void TellWhatWasNotRead(const World& world) {
  if (!world.groundName.empty() && !world.ground.readResult.Readable())
    std::fprintf(stderr, "Morvic: %s\n",
                 ReadProblemText(ReadableName(world.groundName), FileKind::Ground, world.ground.readResult).c_str());
  for (size_t k = 0; k < world.models.size() && k < world.modelNames.size(); ++k) {
    ReadStatus status = world.models[k].readResult.status;
    if (status == ReadStatus::NotThisKind || status == ReadStatus::UnknownVersion)
      std::fprintf(stderr, "Morvic: %s\n",
                   ReadProblemText(ReadableName(world.modelNames[k]), FileKind::Model, world.models[k].readResult)
                       .c_str());
  }
  std::fflush(stderr);
}

}  // namespace

ReadResult LoadWorldScene(World& world, const std::string& gameFolder, const std::string& path, WindowHandle window,
                          const TextureMaker& maker, GameFiles* files, std::shared_ptr<DrawingBudget> budget) {
  GameFiles own;
  GameFiles& reading = files ? *files : own;
  world.Load(
      gameFolder, path,
      [window, &reading](const WorldProgress& progress) { ShowProgress(window, reading, progress); }, maker,
      &reading, std::move(budget));
  if (!world.readResult.Readable()) return world.readResult;
  WriteModelLog(world);
  TellWhatWasNotRead(world);
  // The buffers drawing keeps are made with the rest of the load, not on the first frame.
  world.PrepareDrawing();
  SetTitleText(window, "Morvic : Displaying");
  return world.readResult;
}
