#include "viewer/shell/SceneRead.h"

#include <cstdio>
#include <memory>

#include "gamedata/GameFiles.h"
#include "gamedata/files/NameForms.h"
#include "gamedata/formats/FileFormat.h"
#include "viewer/shell/MapFiles.h"
#include "viewer/shell/SceneNotice.h"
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
void JudgeWorld(const World& world, const std::string& file, SceneReading& reading) {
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

void TellDrawingNotice(Scene& scene, std::vector<std::string>& lines) {
  if (scene.drawingNoticeTold || !scene.drawingBudget || !scene.drawingBudget->Reached()) return;
  scene.drawingNoticeTold = true;
  const std::string notice = scene.drawingBudget->Notice();
  std::fprintf(stderr, "Morvic: %s\n", notice.c_str());
  std::fflush(stderr);
  lines.push_back(notice);
}

SceneReading ReadSceneFile(Scene& scene, GameFiles& files, const std::string& path, const SceneReadContext& context) {
  const std::string& gameFolder = context.gameFolder;
  // Nothing the scene names is read from outside the game folder, whatever links lie in it.
  files.SetGameFolder(gameFolder);
  auto messages = std::make_shared<TextureMessages>();
  TextureMaker maker = GlTextureMaker(std::make_shared<TextureBudget>(), messages, &files);
  scene.drawingBudget = context.drawingBudget ? context.drawingBudget : std::make_shared<DrawingBudget>();
  scene.drawingNoticeTold = false;
  std::shared_ptr<DrawingBudget> budget = scene.drawingBudget;
  scene.mode = SceneModeFromName(path.c_str());
  scene.fileName = NameOf(path);
  ReadResult result;
  // Once the context's keepGoing says stop it keeps saying so; whether it did is the load's answer.
  bool left = false;
  const KeepGoing keepGoing = [&context, &left] {
    left = left || !GoOn(context.keepGoing);
    return !left;
  };
  switch (scene.mode) {
    case SceneMode::Ground:
      scene.ground.Load(gameFolder, path, maker, &files, budget, keepGoing);
      result = scene.ground.readResult;
      // The drawing's quads and buffer are part of the load, as a world's are.
      if (result.Readable() && !left) scene.ground.PrepareDrawing(keepGoing);
      break;
    case SceneMode::World:
      result = LoadWorldScene(scene.world, gameFolder, path, context.window, maker, &files, messages.get(), budget,
                              keepGoing);
      break;
    case SceneMode::Altitude:  // no name picks it: the viewer shows no GAT file
    case SceneMode::Model:
      scene.model = std::make_unique<RsmModel>();
      // torlund.arg's reader refuses an empty entry; without one there is nothing to read.
      if (!path.empty()) {
        scene.model->Load(gameFolder, path, maker, &files);
        result = scene.model->readResult;
        if (result.Readable()) scene.model->PrepareDrawing();
      }
      break;
  }
  SceneReading reading;
  if (left) {
    // Left: nothing of it is ever drawn, and the textures' messages are not told.
    scene.Forget();
    reading.showable = false;
    reading.left = true;
    return reading;
  }
  messages->Show();
  if (!result.Readable()) {
    reading.showable = false;
    reading.problem = SceneFileProblem(path, scene.mode, result);
    TellDrawingNotice(scene, reading.notices);
    return reading;
  }
  const std::string name = ShownName(path);
  ReadMapFiles(scene, files, gameFolder, path);
  if (scene.mode == SceneMode::World) {
    JudgeWorld(scene.world, path, reading);
  } else if (scene.mode == SceneMode::Ground && !GroundHasCells(scene.ground)) {
    reading.showable = false;
    reading.problem = NoCellsText(name, scene.ground);
  } else if ((scene.mode == SceneMode::Model || scene.mode == SceneMode::Altitude) && scene.model &&
             !ModelHasFaces(*scene.model)) {
    reading.showable = false;
    reading.problem = NoFacesText(name, *scene.model);
  }
  if (reading.showable) reading.notices = TellMissingFiles(name, *messages);
  TellDrawingNotice(scene, reading.notices);
  return reading;
}
