#include "viewer/shell/WorldScene.h"

#include <cstdio>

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
// there too: the world is shown without it. Files encrypted in a way we can't read
// are noted for the scene's box, which lists them on standard error as well.
void TellWhatWasNotRead(const World& world, TextureMessages& messages) {
  const ReadResult& ground = world.ground.readResult;
  if (ground.status == ReadStatus::Encrypted)
    messages.NoteEncrypted("ground", world.groundName, ground.archive);
  else if (!world.groundName.empty() && !ground.Readable())
    std::fprintf(stderr, "Morvic: %s\n",
                 ReadProblemText(ReadableName(world.groundName), FileKind::Ground, ground).c_str());
  for (size_t k = 0; k < world.models.size() && k < world.modelNames.size(); ++k) {
    const ReadResult& model = world.models[k].readResult;
    if (model.status == ReadStatus::Encrypted)
      messages.NoteEncrypted("model", world.modelNames[k], model.archive);
    else if (model.status == ReadStatus::NotThisKind || model.status == ReadStatus::UnknownVersion)
      std::fprintf(stderr, "Morvic: %s\n",
                   ReadProblemText(ReadableName(world.modelNames[k]), FileKind::Model, model).c_str());
  }
  std::fflush(stderr);
}

}  // namespace

ReadResult LoadWorldScene(World& world, const std::string& gameFolder, const std::string& path, WindowHandle window,
                          const TextureMaker& maker, GameFiles* files, TextureMessages* messages) {
  GameFiles own;
  GameFiles& reading = files ? *files : own;
  world.Load(
      gameFolder, path,
      [window, &reading](const WorldProgress& progress) { ShowProgress(window, reading, progress); }, maker,
      &reading);
  if (!world.readResult.Readable()) return world.readResult;
  WriteModelLog(world);
  TextureMessages alone;
  TellWhatWasNotRead(world, messages ? *messages : alone);
  alone.Show();
  // The buffers drawing keeps are made with the rest of the load, not on the first frame.
  world.PrepareDrawing();
  SetTitleText(window, "Morvic : Displaying");
  return world.readResult;
}
