#include "viewer/shell/WorldScene.h"

#include <cstdio>
#include <string>
#include <utility>

#include "gamedata/GameFiles.h"
#include "gamedata/files/CurrentDirectory.h"
#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/DiskNames.h"
#include "gamedata/files/NativeFile.h"
#include "gamedata/files/SaveFile.h"
#include "gamedata/formats/FileFormat.h"
#include "viewer/shell/SceneNotice.h"
#include "viewer/shell/TitleText.h"

namespace {

void ShowProgress(WindowHandle window, GameFiles& files, const WorldProgress& progress) {
  if (progress.step == WorldProgress::Step::Working) return;
  if (progress.step == WorldProgress::Step::Ground) {
    SetTitleText(window, "Morvic : Loading Ground");
  } else {
    SetTitleText(window, "Morvic : Loading Models (%d\\%d) : %s", progress.modelNumber, progress.modelCount,
                 ReadableName(files.Converters(), progress.modelName).c_str());
  }
}

// Names keep the world file's bytes. The log is text as the system writes it:
// on Windows every line feed (a name's own too) comes after a carriage return.
std::string ModelLogText(const World& world) {
  std::string text;
  for (size_t k = 0; k < world.modelNames.size() && k < world.loadedFlags.size(); ++k) {
    const std::string line = std::to_string(world.loadedFlags[k]) + " " + std::to_string(k + 1) + " " +
                             world.modelNames[k].c_str() + "\n";
#ifdef _WIN32
    for (char c : line) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
#else
    text += line;
#endif
  }
  return text;
}

// Saved whole; a log that can't be saved is told on standard error, the load goes on.
void WriteModelLog(const World& world) {
  const std::string text = ModelLogText(world);
  const std::string folder = CurrentDirectory();
  const std::string path =
      folder.empty() ? ModelLogName : folder + (EndsWithSeparator(folder) ? "" : std::string(1, NativeSeparator)) +
                                          ModelLogName;
  std::string reason;
  if (SaveFile(path, text, reason)) return;
  // An old log would otherwise pass for this load's.
  const bool stale = StatNative(path).exists;
  std::fprintf(stderr, "Morvic: could not write %s: %s%s\n", path.c_str(), reason.c_str(),
               stale ? "; the one there is from an earlier load" : "");
  std::fflush(stderr);
}

// The log's 0 says a model was not loaded; why goes to the scene's list of
// missing files. A ground that could not be read is told on standard error (and
// in the shell's box): the world is shown without it. Files encrypted in a way we
// can't read are noted for the scene's box, which lists them on standard error as well.
void TellWhatWasNotRead(const World& world, TextureMessages& messages) {
  const ReadResult& ground = world.ground.readResult;
  if (ground.status == ReadStatus::Encrypted)
    messages.NoteEncrypted("ground", world.groundName, ground.archive);
  else if (!world.groundName.empty() && !ground.Readable())
    std::fprintf(stderr, "Morvic: %s\n",
                 ReadProblemText(ReadableName(world.groundName), FileKind::Ground, ground).c_str());
  for (size_t k = 0; k < world.models.size() && k < world.modelNames.size(); ++k) {
    const ReadResult& model = world.models[k].readResult;
    messages.NoteAsked("model", world.modelNames[k]);
    if (model.status == ReadStatus::Encrypted)
      messages.NoteEncrypted("model", world.modelNames[k], model.archive);
    else if (!model.Readable())
      messages.NoteMissing("model", world.modelNames[k],
                           MissingReason(ReadableName(world.modelNames[k]), FileKind::Model, model));
  }
  std::fflush(stderr);
}

}  // namespace

ReadResult LoadWorldScene(World& world, const std::string& gameFolder, const std::string& path, WindowHandle window,
                          const TextureMaker& maker, GameFiles* files, TextureMessages* messages,
                          std::shared_ptr<DrawingBudget> budget, const KeepGoing& keepGoing) {
  GameFiles own;
  GameFiles& reading = files ? *files : own;
  world.Load(
      gameFolder, path,
      [window, &reading, &keepGoing](const WorldProgress& progress) {
        ShowProgress(window, reading, progress);
        return GoOn(keepGoing);
      },
      maker, &reading, std::move(budget));
  if (!world.readResult.Readable() || !GoOn(keepGoing)) return world.readResult;
  WriteModelLog(world);
  TextureMessages alone;
  TellWhatWasNotRead(world, messages ? *messages : alone);
  alone.Show();
  // The buffers drawing keeps are made with the rest of the load, not on the first frame.
  world.PrepareDrawing(keepGoing);
  if (!GoOn(keepGoing)) return world.readResult;
  SetTitleText(window, "Morvic : Displaying");
  return world.readResult;
}
