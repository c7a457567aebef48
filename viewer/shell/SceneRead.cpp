#include "viewer/shell/SceneRead.h"

#include <memory>

#include "gamedata/files/NameForms.h"
#include "gamedata/formats/FileFormat.h"
#include "viewer/shell/LoadPoll.h"
#include "viewer/shell/Scene.h"
#include "viewer/shell/ViewerState.h"
#include "viewer/shell/WorldScene.h"
#include "viewer/texture/TextureMaker.h"

namespace {

// The part of a path after its last separator, either kind.
std::string NameOf(const std::string& path) {
  size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::string SceneFileProblem(const std::string& path, FileKind kind, const ReadResult& result) {
  // The path's names as text: a name listed from the game's folders may keep its CP949 bytes.
  NameConverters converters;
  std::string shown = DisplayPath(converters, path);
  if (result.status == ReadStatus::CantOpen) return ReadProblemText(shown, kind, result);
  return ReadProblemText(NameOf(shown), kind, result);
}

std::string ReadSceneFile(const char* file) {
  GameFiles* files = &viewer.gameFiles;
  // Nothing the scene names is read from outside the game folder, whatever links lie in it.
  files->SetGameFolder(viewer.gameFolder);
  auto messages = std::make_shared<TextureMessages>();
  TextureMaker maker = GlTextureMaker(std::make_shared<TextureBudget>(), messages, files);
  SceneMode mode = SceneModeFromName(file);
  ReadResult result;
  StartLoadPolls();
  const KeepGoing keepGoing = KeepLoading;
  // The flags are only ever set: F1 re-runs this with the same entry.
  switch (mode) {
    case SceneMode::Ground:
      viewer.groundMode = true;
      viewer.ground.Load(viewer.gameFolder, file, maker, files, keepGoing);
      result = viewer.ground.readResult;
      // The drawing's quads and buffer are part of the load, as a world's are.
      if (result.Readable() && !viewer.loadPoll.left) viewer.ground.PrepareDrawing(keepGoing);
      break;
    case SceneMode::World:
      viewer.worldMode = true;
      result = LoadWorldScene(viewer.world, viewer.gameFolder, file, viewer.window, maker, files, messages.get(),
                              keepGoing);
      break;
    case SceneMode::Altitude:  // no name picks it: the viewer shows no GAT file
    case SceneMode::Model:
      viewer.model = std::make_unique<RsmModel>();
      // torlund.arg's reader refuses an empty entry; without one there is nothing to read.
      if (file[0] != '\0') {
        viewer.model->Load(viewer.gameFolder, file, maker, files);
        result = viewer.model->readResult;
      }
      break;
  }
  if (viewer.loadPoll.left) {
    // Left: nothing of it is ever drawn, and the textures' messages are not told.
    viewer.ground = Ground();
    viewer.world = World();
    viewer.model.reset();
    return std::string();
  }
  messages->Show();
  if (result.Readable()) return std::string();
  return SceneFileProblem(file, mode, result);
}
