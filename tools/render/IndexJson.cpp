#include "tools/render/IndexJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "gamedata/FileRead.h"
#include "gamedata/files/NameForms.h"

std::string IndexJsonText(const std::string& kind, const std::vector<IndexEntry>& entries) {
  NameConverters converters;
  nlohmann::json files = nlohmann::json::array();
  size_t failed = 0;
  for (const IndexEntry& entry : entries) {
    nlohmann::json record;
    record["file"] = entry.file;
    record["picture"] = entry.picture.empty() ? nlohmann::json() : nlohmann::json(entry.picture);
    record["triangles"] = entry.facts.triangles;
    record["texturesFound"] = entry.facts.texturesFound.size();
    nlohmann::json missing = nlohmann::json::array();
    for (const std::string& name : entry.facts.texturesMissing) missing.push_back(ReadableName(converters, name));
    record["texturesMissing"] = std::move(missing);
    nlohmann::json encrypted = nlohmann::json::array();
    for (const auto& [name, archive] : entry.facts.texturesEncrypted) {
      std::string text = ReadableName(converters, name);
      encrypted.push_back({{"name", text}, {"problem", EncryptedText(text, archive)}});
    }
    record["texturesEncrypted"] = std::move(encrypted);
    nlohmann::json models = nlohmann::json::array();
    for (const auto& [name, problem] : entry.facts.modelsNotLoaded)
      models.push_back({{"name", name}, {"problem", problem}});
    record["modelsNotLoaded"] = std::move(models);
    record["groundProblem"] =
        entry.facts.groundProblem.empty() ? nlohmann::json() : nlohmann::json(entry.facts.groundProblem);
    record["seconds"] = std::round(entry.seconds * 1000.0) / 1000.0;
    record["error"] = entry.error.empty() ? nlohmann::json() : nlohmann::json(entry.error);
    if (!entry.facts.notice.empty()) record["notice"] = entry.facts.notice;
    if (!entry.facts.altitudeProblem.empty()) record["altitudeProblem"] = entry.facts.altitudeProblem;
    failed += !entry.error.empty();
    files.push_back(std::move(record));
  }
  nlohmann::json index;
  index["kind"] = kind;
  index["count"] = entries.size();
  index["failed"] = failed;
  index["files"] = std::move(files);
  // Names of game files may hold bytes that are not UTF-8: replaced, never a throw.
  return index.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
