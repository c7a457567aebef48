#include "tools/render/IndexJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

std::string IndexJsonText(const std::string& kind, const std::vector<IndexEntry>& entries) {
  nlohmann::json files = nlohmann::json::array();
  size_t failed = 0;
  for (const IndexEntry& entry : entries) {
    nlohmann::json record;
    record["file"] = entry.file;
    record["picture"] = entry.picture.empty() ? nlohmann::json() : nlohmann::json(entry.picture);
    record["triangles"] = entry.facts.triangles;
    record["texturesFound"] = entry.facts.texturesFound.size();
    record["texturesMissing"] = entry.facts.texturesMissing;
    record["seconds"] = std::round(entry.seconds * 1000.0) / 1000.0;
    record["error"] = entry.error.empty() ? nlohmann::json() : nlohmann::json(entry.error);
    if (!entry.facts.notice.empty()) record["notice"] = entry.facts.notice;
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
