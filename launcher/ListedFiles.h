// What the launcher's list holds: every file a refresh found, in the order found,
// and the rows the filter lets through, the files whose shown names contain the
// filter's text without regard to case. Both windows show its rows, so a filter
// narrows a list of a million files without a widget made or dropped per file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launcher/FoundFile.h"

class ListedFiles {
 public:
  // Forgets every file; the filter stays.
  void Clear();
  // Adds files at the end. Those the filter lets through become the last rows:
  // returns how many they are.
  size_t Add(const std::vector<FoundFile>& files);

  // The text shown names must contain (UTF-8, any case); empty lets every file
  // through. False when it filters as the last one did (the rows are unchanged).
  bool SetFilter(const std::string& text);
  // Whether text filters as the filter set now does.
  bool FiltersAs(const std::string& text) const;
  bool Filtered() const { return !filter.empty(); }

  size_t Rows() const { return Filtered() ? rows.size() : Found(); }
  size_t Found() const { return ends.size(); }
  // The text a row shows, and the item it launches (FoundFile's).
  std::string_view Text(size_t row) const { return FoundText(FoundIndex(row)); }
  std::string Item(size_t row) const;
  // Which found file a row shows, and the row showing a found file (none when filtered out).
  size_t FoundIndex(size_t row) const { return Filtered() ? rows[row] : row; }
  std::optional<size_t> RowOf(size_t foundIndex) const;
  // The text a found file shows, whether the filter lets it through or not.
  std::string_view FoundText(size_t found) const;

 private:
  bool Passes(size_t found) const;
  // A found file's text as the filter compares it, where that is more than its
  // ASCII letters folded (kept apart: most names are ASCII or Korean).
  const std::string* FoldedOf(size_t found) const;

  // Every shown text, one after another, and where each ends.
  std::string texts;
  std::vector<size_t> ends;
  // In found order: the items that differ from their texts, the folded texts that
  // differ from the texts with ASCII folded.
  std::vector<std::pair<size_t, std::string>> items;
  std::vector<std::pair<size_t, std::string>> folded;
  std::string filter;          // folded
  std::vector<uint32_t> rows;  // found indexes passing the filter, when there is one
};
