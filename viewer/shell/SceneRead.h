// Reading the file a scene shows into the record of its mode, as one load: one
// texture budget and one set of texture messages, told when the load is done.
#pragma once

#include <memory>
#include <string>

#include "gamedata/formats/FileKind.h"
#include "gamedata/formats/ReadResult.h"
#include "viewer/map/DrawingBudget.h"

// Sets the mode's flag and reads the file (and, for a world, what it names).
// Empty when the scene could be read; otherwise what to tell the user.
std::string ReadSceneFile(const char* file);

// A drawing budget for the next scene, of the size this machine allows (asked of
// the system once), kept in the viewer's state as the scene's.
std::shared_ptr<DrawingBudget> NewSceneBudget();
// Once the scene's drawing budget was reached, its notice on standard error, once.
void TellDrawingNotice();

// Why a file torlund.arg names can't be shown: "Can't open <path>", or the
// reader's reason naming the file by its name alone.
std::string SceneFileProblem(const std::string& path, FileKind kind, const ReadResult& result);
