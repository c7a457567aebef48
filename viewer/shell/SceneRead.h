// Reading the file a scene shows into the record of its mode, as one load: one
// texture budget and one set of texture messages, told when the load is done.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamedata/formats/FileKind.h"
#include "gamedata/formats/ReadResult.h"
#include "viewer/map/DrawingBudget.h"
#include "viewer/map/KeepGoing.h"
#include "viewer/platform/Platform.h"
#include "viewer/shell/Scene.h"

class GameFiles;

// What a scene's read takes besides its files.
struct SceneReadContext {
  std::string gameFolder;            // line 1 of torlund.arg: nothing outside it is read
  WindowHandle window = nullptr;     // where a world's progress titles go; none without one
  KeepGoing keepGoing;               // asked between the files and inside the long steps
  std::shared_ptr<DrawingBudget> drawingBudget;  // what the drawing caches may hold (SceneDrawingBudget when none)
};

// What a scene's load gave the shell to tell and show.
struct SceneReading {
  bool showable = true;  // something can be drawn; else the viewer ends once it has told why
  bool left = false;     // keepGoing said stop: the records were dropped, nothing is told
  // For one box: why the file can't be shown, or (showable) what of it is not shown. Empty: all is well.
  std::string problem;
  // Lines drawn over the picture for its first seconds (files missing from the scene).
  std::vector<std::string> notices;
};

// Once the scene's drawing budget was reached: its notice on standard error, once
// a scene, and added to lines (the notice over the picture).
void TellDrawingNotice(Scene& scene, std::vector<std::string>& lines);

// Sets the scene's mode from the path's ending and reads the file (and, for a
// world, what it names) into the record of that mode through files, with the
// viewer's textures: a world's titles go to the context's window, its log to
// "sortie.txt", boxes and standard error tell what could not be read. A load
// keepGoing stops is not showable and has no problem to tell.
SceneReading ReadSceneFile(Scene& scene, GameFiles& files, const std::string& path, const SceneReadContext& context);

// Why a file torlund.arg names can't be shown: "Can't open <path>: <reason>", or
// the reader's reason naming the file by its name alone; names as text (DisplayPath).
std::string SceneFileProblem(const std::string& path, FileKind kind, const ReadResult& result);
