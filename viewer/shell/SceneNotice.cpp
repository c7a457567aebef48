/*
 * Words what is wrong with a scene and times the notice shown over it. TellMissingFiles tallies
 * the missing files by kind, lists them on standard error and returns a one-line summary; LinesAt
 * hands such lines out until their time is up. The remaining functions decide whether a ground or
 * model has anything to draw and put the reason into words.
 */
#include "viewer/shell/SceneNotice.h"

#include <algorithm>
#include <cstdio>

#include "gamedata/FileRead.h"
#include "gamedata/GameFiles.h"
#include "gamedata/formats/FileFormat.h"

const std::vector<std::string>& SceneNotice::LinesAt(uint32_t nowMs) {
  // Static because a reference to it is returned and must outlive the call.
  static const std::vector<std::string> none;
  if (lines.empty()) return none;
  if (!started) {
    started = true;
    startMs = nowMs;
  }
  if (nowMs - startMs >= NoticeMilliseconds) {
    // Emptying the lines ends the notice for good: started stays true, so lines added to this same
    // object later would be timed from the old startMs. A new notice needs a fresh SceneNotice.
    lines.clear();
    return none;
  }
  return lines;
}

std::string MissingReason(const std::string& name, FileKind kind, const ReadResult& result) {
  if (result.status == ReadStatus::CantOpen)
    return result.reason.empty() || result.reason == MissingFileReason() ? NotFoundReason : result.reason;
  // The reader's sentence without the name it begins with.
  const std::string text = ReadProblemText(name, kind, result);
  const std::string lead = name + " is ";
  // With name "a.rsm", "a.rsm is not a model file" becomes "not a model file"; a sentence that
  // begins otherwise is kept whole.
  return text.compare(0, lead.size(), lead) == 0 ? text.substr(lead.size()) : text;
}

namespace {

struct Tally {
  size_t missing = 0;
  bool allNotFound = true;
};

// The noun follows the total, not the count: "1 of 1 model" but "1 of 3 models".
std::string Counted(size_t count, size_t of, const char* singular, const char* plural) {
  return std::to_string(count) + " of " + std::to_string(of) + " " + (of == 1 ? singular : plural);
}

}  // namespace

std::vector<std::string> TellMissingFiles(const std::string& sceneName, const TextureMessages& messages) {
  const auto& missing = messages.Missing();
  if (missing.empty()) return {};
  Tally models, textures;
  for (const TextureMessages::MissingFile& file : missing) {
    // Any kind other than "model" is counted as a texture.
    Tally& tally = file.kind == "model" ? models : textures;
    ++tally.missing;
    tally.allNotFound = tally.allNotFound && file.reason == NotFoundReason;
  }
  std::string what;
  // The larger number is taken so the total never falls below the count: 3 missing with 2 asked
  // for reads "3 of 3".
  if (models.missing > 0)
    what = Counted(models.missing, std::max(models.missing, messages.Asked("model")), "model", "models");
  if (textures.missing > 0)
    what += (what.empty() ? "" : " and ") +
            Counted(textures.missing, std::max(textures.missing, messages.Asked("texture")), "texture", "textures");
  // A kind with nothing missing keeps its flag true, so it can't change the wording; a single file
  // with another reason does.
  const bool notFound = models.allNotFound && textures.allNotFound;
  const std::string summary = sceneName + ": " + what + (notFound ? " not found" : " missing or unreadable");

  std::fprintf(stderr, "Morvic: %s:\n", summary.c_str());
  for (const TextureMessages::MissingFile& file : missing)
    std::fprintf(stderr, "Morvic:   %s %s: %s\n", file.kind.c_str(), ReadableName(file.fileName).c_str(),
                 file.reason.c_str());
  std::fflush(stderr);
  return {summary + "; the list is on standard error"};
}

bool GroundHasCells(const Ground& ground) { return !ground.cells.empty(); }

bool ModelHasFaces(const RsmModel& model) {
  if (model.IsSecondGeneration()) {
    for (const auto& node : model.rsm2.data.nodes)
      if (!node.faces.empty()) return true;
    return false;
  }
  // Bounded by the stored nodes as well, since nodeCount may exceed what the vector holds.
  for (int32_t n = 0; n < model.nodeCount && n < static_cast<int32_t>(model.nodes.size()); ++n)
    if (!model.nodes[static_cast<size_t>(n)].faces.empty()) return true;
  return false;
}

std::string NoCellsText(const std::string& name, const Ground& ground) {
  const std::string text = name + " has no ground cells to draw: ";
  if (ground.fileWidth <= 0 || ground.fileHeight <= 0)
    return text + "it is " + std::to_string(ground.fileWidth) + " x " + std::to_string(ground.fileHeight) + " cells";
  return text + "the file ends before its cells";
}

std::string NoFacesText(const std::string& name, const RsmModel& model) {
  const bool noNodes = model.IsSecondGeneration() ? model.rsm2.data.nodes.empty() : model.nodeCount == 0;
  return name + " has no faces to draw" + (noNodes ? ": the file ends before its first node" : "");
}
