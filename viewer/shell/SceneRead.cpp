#include "viewer/shell/SceneRead.h"

#include <cstdio>
#include <memory>

#include "gamedata/GameFiles.h"
#include "gamedata/files/NameForms.h"
#include "gamedata/formats/FileFormat.h"
#include "viewer/shell/LoadPoll.h"
#include "viewer/shell/Scene.h"
#include "viewer/shell/SceneNotice.h"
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

namespace {

// The file's name as text, for the box and the notice.
std::string ShownName(const std::string& path) {
  NameConverters converters;
  return NameOf(DisplayPath(converters, path));
}

// What a world that was read shows: its ground when that has cells, and the
// models that loaded with faces. The box names the ground's trouble.
void JudgeWorld(const std::string& file, SceneReading& reading) {
  const World& world = viewer.world;
  const Ground& ground = world.ground;
  bool drawable = GroundHasCells(ground);
  for (size_t k = 0; k < world.models.size() && k < world.loadedFlags.size(); ++k)
    drawable = drawable || (world.loadedFlags[k] && ModelHasFaces(world.models[k]));
  reading.showable = drawable;
  const std::string worldName = ShownName(file);
  const std::string groundName = ReadableName(world.groundName);
  std::string why;
  if (world.groundName.empty()) why = worldName + " names no ground";
  // An encrypted ground has its own box, with the scene's other encrypted files.
  else if (ground.readResult.status == ReadStatus::Encrypted) why.clear();
  else if (!ground.readResult.Readable()) why = ReadProblemText(groundName, FileKind::Ground, ground.readResult);
  else if (!GroundHasCells(ground)) why = NoCellsText(groundName, ground);
  if (why.empty()) return;
  reading.problem = worldName + ": the ground is not shown. " + why;
  if (!drawable) reading.problem += ". Nothing else of the world can be drawn.";
}

}  // namespace

std::shared_ptr<DrawingBudget> NewSceneBudget() {
  if (viewer.drawingBudgetLimit == 0) viewer.drawingBudgetLimit = DrawingBudgetFor(PhysicalMemoryBytes());
  viewer.sceneBudget = std::make_shared<DrawingBudget>(viewer.drawingBudgetLimit);
  viewer.drawingNoticeTold = false;
  return viewer.sceneBudget;
}

void TellDrawingNotice(std::vector<std::string>& lines) {
  if (viewer.drawingNoticeTold || !viewer.sceneBudget || !viewer.sceneBudget->Reached()) return;
  viewer.drawingNoticeTold = true;
  const std::string notice = viewer.sceneBudget->Notice();
  std::fprintf(stderr, "Morvic: %s\n", notice.c_str());
  std::fflush(stderr);
  lines.push_back(notice);
}

SceneReading ReadSceneFile(const char* file) {
  GameFiles* files = &viewer.gameFiles;
  // Nothing the scene names is read from outside the game folder, whatever links lie in it.
  files->SetGameFolder(viewer.gameFolder);
  auto messages = std::make_shared<TextureMessages>();
  TextureMaker maker = GlTextureMaker(std::make_shared<TextureBudget>(), messages, files);
  std::shared_ptr<DrawingBudget> budget = NewSceneBudget();
  SceneMode mode = SceneModeFromName(file);
  ReadResult result;
  StartLoadPolls();
  const KeepGoing keepGoing = KeepLoading;
  // The flags are only ever set: F1 re-runs this with the same entry.
  switch (mode) {
    case SceneMode::Ground:
      viewer.groundMode = true;
      viewer.ground.Load(viewer.gameFolder, file, maker, files, budget, keepGoing);
      result = viewer.ground.readResult;
      // The drawing's quads and buffer are part of the load, as a world's are.
      if (result.Readable() && !viewer.loadPoll.left) viewer.ground.PrepareDrawing(keepGoing);
      break;
    case SceneMode::World:
      viewer.worldMode = true;
      result = LoadWorldScene(viewer.world, viewer.gameFolder, file, viewer.window, maker, files, messages.get(),
                              budget, keepGoing);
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
  SceneReading reading;
  if (viewer.loadPoll.left) {
    // Left: nothing of it is ever drawn, and the textures' messages are not told.
    viewer.ground = Ground();
    viewer.world = World();
    viewer.model.reset();
    reading.showable = false;
    return reading;
  }
  messages->Show();
  if (!result.Readable()) {
    reading.showable = false;
    reading.problem = SceneFileProblem(file, mode, result);
    TellDrawingNotice(reading.notices);
    return reading;
  }
  const std::string name = ShownName(file);
  if (mode == SceneMode::World) {
    JudgeWorld(file, reading);
  } else if (mode == SceneMode::Ground && !GroundHasCells(viewer.ground)) {
    reading.showable = false;
    reading.problem = NoCellsText(name, viewer.ground);
  } else if ((mode == SceneMode::Model || mode == SceneMode::Altitude) && viewer.model &&
             !ModelHasFaces(*viewer.model)) {
    reading.showable = false;
    reading.problem = NoFacesText(name, *viewer.model);
  }
  if (reading.showable) reading.notices = TellMissingFiles(name, *messages);
  TellDrawingNotice(reading.notices);
  return reading;
}
