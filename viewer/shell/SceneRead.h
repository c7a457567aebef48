// Reading the file a scene shows into the record of its mode, as one load: one
// texture budget and one set of texture messages, told when the load is done.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamedata/formats/FileKind.h"
#include "gamedata/formats/ReadResult.h"
#include "viewer/map/DrawingBudget.h"

// What a scene's load gave the shell to tell and show.
struct SceneReading {
  bool showable = true;  // something can be drawn; else the viewer ends once it has told why
  // For one box: why the file can't be shown, or (showable) what of it is not shown. Empty: all is well.
  std::string problem;
  // Lines drawn over the picture for its first seconds (files missing from the scene).
  std::vector<std::string> notices;
};

// A drawing budget for the next scene, of the size this machine allows (asked of
// the system once), kept in the viewer's state as the scene's.
std::shared_ptr<DrawingBudget> NewSceneBudget();
// Once the scene's drawing budget was reached: its notice on standard error, once,
// and added to lines (the notice over the picture).
void TellDrawingNotice(std::vector<std::string>& lines);

// Sets the mode's flag and reads the file (and, for a world, what it names).
// A load the user left is not showable and has no problem to tell.
SceneReading ReadSceneFile(const char* file);

// Why a file torlund.arg names can't be shown: "Can't open <path>: <reason>", or
// the reader's reason naming the file by its name alone; names as text (DisplayPath).
std::string SceneFileProblem(const std::string& path, FileKind kind, const ReadResult& result);
