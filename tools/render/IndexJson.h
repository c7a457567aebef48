// index.json of a batch: one record per file, in the order drawn. Names from
// game files are given as text (CP949 converted to UTF-8).
#pragma once

#include <string>
#include <vector>

#include "tools/render/SceneLoad.h"

struct IndexEntry {
  std::string file;     // as the launcher lists it, in UTF-8
  std::string picture;  // the PNG's name in the batch folder; empty when none was written
  SceneFacts facts;
  double seconds = 0;
  std::string error;  // empty when the picture was drawn
};

std::string IndexJsonText(const std::string& kind, const std::vector<IndexEntry>& entries);
