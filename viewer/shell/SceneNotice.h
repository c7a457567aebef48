// What a scene that can't be shown whole says: a box when the file torlund.arg
// names reads to nothing that can be drawn (or a world's ground can't be
// shown), and for files of the scene that are missing or unreadable a short
// notice over the picture with each file listed on standard error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/ReadResult.h"
#include "viewer/map/Ground.h"
#include "viewer/model/RsmModel.h"
#include "viewer/texture/TextureMessages.h"

// How long the notice stays over the picture, from the first frame it is drawn in.
constexpr uint32_t NoticeMilliseconds = 8000;

// The notice's lines as the scene shows them: kept from the load until they
// have been drawn for NoticeMilliseconds.
struct SceneNotice {
  std::vector<std::string> lines;
  bool started = false;  // drawn once; startMs is then when
  uint32_t startMs = 0;

  // The lines to draw at nowMs (none once their time is over); starts the clock on the first call.
  const std::vector<std::string>& LinesAt(uint32_t nowMs);
};

// Why a file the scene asked for was not read, for the list: "not found", the
// system's reason, or what the reader made of it ("not a model file: ...").
std::string MissingReason(const std::string& name, FileKind kind, const ReadResult& result);

// Lists every missing file of the scene on standard error (names as text) and
// gives the notice's lines: "<scene>: 46 of 46 models and 3 of 31 textures not
// found; the list is on standard error". None when nothing is missing.
std::vector<std::string> TellMissingFiles(const std::string& sceneName, const TextureMessages& messages);

// Whether there is anything to draw, and why not.
bool GroundHasCells(const Ground& ground);
bool ModelHasFaces(const RsmModel& model);
// "<name> has no ground cells to draw: ..." / "<name> has no faces to draw ...".
std::string NoCellsText(const std::string& name, const Ground& ground);
std::string NoFacesText(const std::string& name, const RsmModel& model);
