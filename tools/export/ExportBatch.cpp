/*
 * Exports the files of one kind found in a game folder, each to its own .glb, and records the
 * results in index.json. ExportBatch drives it: the search gives the item paths, DocumentNameFor
 * flattens each path to a file name, ExportFile writes the document, and Record turns the returned
 * ExportFacts into one JSON entry. A file that fails is counted and recorded and the loop goes on;
 * the index is written after the last file. One GameFiles serves the whole run.
 */
#include "tools/export/ExportBatch.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/files/SaveFile.h"
#include "launcher/FileSearch.h"
#include "tools/export/ExportFile.h"
#include "tools/render/Progress.h"

namespace fs = std::filesystem;

namespace {

// Only text is folded to lower case and '/', so folder must already be in that form. With folder
// data/model, DATA\Model\a.rsm matches, while data/models/a.rsm fails at the separator test. The
// folder alone doesn't match, so a caller may cut folder.size() + 1 characters.
bool StartsWithFolder(const std::string& text, const std::string& folder) {
  if (text.size() <= folder.size()) return false;
  for (size_t i = 0; i < folder.size(); ++i) {
    char a = text[i];
    if (a == '\\') a = '/';
    if (std::tolower(static_cast<unsigned char>(a)) != folder[i]) return false;
  }
  return text[folder.size()] == '/' || text[folder.size()] == '\\';
}

nlohmann::json Record(const std::string& file, const std::string& document, const ExportFacts& facts) {
  nlohmann::json record;
  record["file"] = file;
  // A failed file arrives with an empty document name and gets null here, as groundProblem and
  // error do when there is nothing to tell.
  record["output"] = document.empty() ? nlohmann::json() : nlohmann::json(document);
  record["nodes"] = facts.nodes;
  record["meshes"] = facts.meshes;
  record["triangles"] = facts.triangles;
  record["materials"] = facts.materials;
  record["pictures"] = facts.pictures;
  if (facts.kind == FileKind::World) {
    record["instances"] = facts.instances;
    record["distinctModels"] = facts.distinctModels;
    record["lights"] = facts.lights;
  }
  record["animationSeconds"] = std::round(facts.animationSeconds * 1000.0) / 1000.0;
  record["texturesMissing"] = facts.texturesMissing;
  nlohmann::json models = nlohmann::json::array();
  for (const auto& [name, problem] : facts.modelsNotLoaded) models.push_back({{"name", name}, {"problem", problem}});
  record["modelsNotLoaded"] = std::move(models);
  record["groundProblem"] = facts.groundProblem.empty() ? nlohmann::json() : nlohmann::json(facts.groundProblem);
  record["seconds"] = std::round(facts.seconds * 1000.0) / 1000.0;
  record["error"] = facts.problem.empty() ? nlohmann::json() : nlohmann::json(facts.problem);
  return record;
}

}  // namespace

// For models, data\model\a\b.rsm loses its folder and becomes a_b.rsm.glb; for the other kinds
// only data is cut. Different paths can give one name, which ExportBatch settles.
std::string DocumentNameFor(const std::string& item, const std::string& kind) {
  std::string name = ReadableName(item);
  const std::string folder = kind == "models" ? "data/model" : "data";
  if (StartsWithFolder(name, folder)) name = name.substr(folder.size() + 1);
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  // An empty name, or one with a leading dot such as .rsm, gets an underscore in front, so no
  // document becomes a hidden file.
  if (name.empty() || name[0] == '.') name = "_" + name;
  return name + ".glb";
}

int ExportBatch(const std::string& gameFolder, const std::string& kind, const std::string& output) {
  std::error_code error;
  fs::create_directories(output, error);
  if (!fs::is_directory(output)) {
    std::fprintf(stderr, "morvic-export: can't make the folder %s\n", output.c_str());
    return 1;
  }
  // Item paths are appended to this as plain text, so it must end in a separator. An empty folder
  // stays empty, since a lone slash would point at the root.
  const std::string folder =
      gameFolder.empty() || gameFolder.back() == '/' || gameFolder.back() == '\\' ? gameFolder : gameFolder + "/";
  FileKinds kinds;
  kinds.models = kind == "models";
  kinds.worlds = kind == "worlds";
  kinds.grounds = kind == "grounds";
  std::vector<std::string> searchErrors;
  std::vector<std::string> items = FindGameFiles(folder, kinds, &searchErrors);
  for (const std::string& message : searchErrors) std::fprintf(stderr, "morvic-export: %s\n", message.c_str());
  if (items.empty()) {
    std::fprintf(stderr, "morvic-export: no %s found in %s\n", kind.c_str(), gameFolder.c_str());
    return 2;
  }
  GameFiles files;
  BatchProgress progress(items.size(), stderr, isatty(STDERR_FILENO) != 0);
  std::set<std::string> namesUsed;
  nlohmann::json records = nlohmann::json::array();
  size_t failed = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string shown = ReadableName(items[i]);
    progress.Starting(i + 1, shown);
    std::string name = DocumentNameFor(items[i], kind);
    // a\b.rsm and a_b.rsm both flatten to a_b.rsm.glb; the second is then written as
    // a_b.rsm.glb-2.glb.
    for (int n = 2; namesUsed.count(name); ++n) name = DocumentNameFor(items[i], kind) + "-" + std::to_string(n) + ".glb";
    namesUsed.insert(name);
    const ExportFacts facts = ExportFile(files, gameFolder, folder + items[i], (fs::path(output) / name).string());
    failed += !facts.problem.empty();
    progress.Done(i + 1, shown, facts.seconds, facts.problem);
    records.push_back(Record(shown, facts.problem.empty() ? name : std::string(), facts));
  }
  progress.Finish();
  nlohmann::json index;
  index["kind"] = kind;
  index["count"] = items.size();
  index["failed"] = failed;
  index["files"] = std::move(records);
  std::string reason;
  const bool written = SaveFile((fs::path(output) / "index.json").string(), index.dump(2) + "\n", reason);
  if (!written) std::fprintf(stderr, "morvic-export: can't write index.json: %s\n", reason.c_str());
  std::fprintf(stderr, "morvic-export: %zu of %zu %s written into %s\n", items.size() - failed, items.size(), kind.c_str(),
               output.c_str());
  return failed > 0 || !written ? 1 : 0;
}
