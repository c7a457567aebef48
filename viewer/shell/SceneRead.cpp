#include "viewer/shell/SceneRead.h"

#include <cstdio>
#include <memory>

#include "gamedata/formats/FileFormat.h"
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
  if (result.status == ReadStatus::CantOpen) return ReadProblemText(path, kind, result);
  return ReadProblemText(NameOf(path), kind, result);
}

std::shared_ptr<DrawingBudget> NewSceneBudget() {
  if (viewer.drawingBudgetLimit == 0) viewer.drawingBudgetLimit = DrawingBudgetFor(PhysicalMemoryBytes());
  viewer.sceneBudget = std::make_shared<DrawingBudget>(viewer.drawingBudgetLimit);
  viewer.drawingNoticeTold = false;
  return viewer.sceneBudget;
}

void TellDrawingNotice() {
  if (viewer.drawingNoticeTold || !viewer.sceneBudget || !viewer.sceneBudget->Reached()) return;
  viewer.drawingNoticeTold = true;
  std::fprintf(stderr, "Morvic: %s\n", viewer.sceneBudget->Notice().c_str());
  std::fflush(stderr);
}

std::string ReadSceneFile(const char* file) {
  GameFiles* files = &viewer.gameFiles;
  auto messages = std::make_shared<TextureMessages>();
  TextureMaker maker = GlTextureMaker(std::make_shared<TextureBudget>(), messages, files);
  std::shared_ptr<DrawingBudget> budget = NewSceneBudget();
  SceneMode mode = SceneModeFromName(file);
  ReadResult result;
  // The flags are only ever set: F1 re-runs this with the same entry.
  switch (mode) {
    case SceneMode::Ground:
      viewer.groundMode = true;
      viewer.ground.Load(viewer.gameFolder, file, maker, files, budget);
      // As a world's load ends: the drawing's buffers are made now, not on the first frame.
      viewer.ground.PrepareDrawing();
      result = viewer.ground.readResult;
      break;
    case SceneMode::World:
      viewer.worldMode = true;
      result = LoadWorldScene(viewer.world, viewer.gameFolder, file, viewer.window, maker, files, budget);
      break;
    case SceneMode::Model:
      viewer.model = std::make_unique<RsmModel>();
      // torlund.arg's reader refuses an empty entry; without one there is nothing to read.
      if (file[0] != '\0') {
        viewer.model->Load(viewer.gameFolder, file, maker, files);
        result = viewer.model->readResult;
      }
      break;
  }
  messages->Show();
  TellDrawingNotice();
  if (result.Readable()) return std::string();
  return SceneFileProblem(file, mode, result);
}
