#include "launcher/ListedFiles.h"

#include <algorithm>

#include "launcher/CaseFolding.h"

namespace {

char FoldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text, its ASCII letters folded, contains needle (folded, not empty).
bool ContainsFolded(std::string_view text, const std::string& needle) {
  if (needle.size() > text.size()) return false;
  const char first = needle[0];
  const size_t last = text.size() - needle.size();
  for (size_t at = 0; at <= last; ++at) {
    if (FoldedAscii(text[at]) != first) continue;
    size_t i = 1;
    while (i < needle.size() && FoldedAscii(text[at + i]) == needle[i]) ++i;
    if (i == needle.size()) return true;
  }
  return false;
}

template <typename Pairs>
auto FindFound(Pairs& pairs, size_t found) {
  auto at = std::lower_bound(pairs.begin(), pairs.end(), found,
                             [](const auto& pair, size_t index) { return pair.first < index; });
  return at != pairs.end() && at->first == found ? &at->second : nullptr;
}

}  // namespace

void ListedFiles::Clear() {
  texts.clear();
  ends.clear();
  items.clear();
  folded.clear();
  rows.clear();
}

size_t ListedFiles::Add(const std::vector<FoundFile>& files) {
  size_t passing = 0;
  for (const FoundFile& file : files) {
    const size_t found = ends.size();
    const std::string& text = file.Text();
    texts += text;
    ends.push_back(texts.size());
    if (!file.shown.empty() && file.shown != file.item) items.emplace_back(found, file.item);
    if (MayHaveCaseBeyondAscii(text)) {
      std::string folding = FoldCase(text);
      if (folding != FoldAscii(text)) folded.emplace_back(found, std::move(folding));
    }
    if (!Filtered()) continue;
    if (Passes(found)) {
      rows.push_back(static_cast<uint32_t>(found));
      ++passing;
    }
  }
  return Filtered() ? passing : files.size();
}

bool ListedFiles::FiltersAs(const std::string& text) const { return FoldCase(text) == filter; }

bool ListedFiles::SetFilter(const std::string& text) {
  std::string wanted = FoldCase(text);
  if (wanted == filter) return false;
  // A filter holding the last one lets through only rows that one did.
  const bool narrower = Filtered() && wanted.find(filter) != std::string::npos;
  filter = std::move(wanted);
  if (!Filtered()) {
    rows = std::vector<uint32_t>();
    return true;
  }
  std::vector<uint32_t> passing;
  if (narrower) {
    for (uint32_t found : rows)
      if (Passes(found)) passing.push_back(found);
  } else {
    for (size_t found = 0; found < Found(); ++found)
      if (Passes(found)) passing.push_back(static_cast<uint32_t>(found));
  }
  rows = std::move(passing);
  return true;
}

std::string ListedFiles::Item(size_t row) const {
  const size_t found = FoundIndex(row);
  if (const std::string* item = FindFound(items, found)) return *item;
  return std::string(FoundText(found));
}

std::optional<size_t> ListedFiles::RowOf(size_t foundIndex) const {
  if (foundIndex >= Found()) return std::nullopt;
  if (!Filtered()) return foundIndex;
  auto at = std::lower_bound(rows.begin(), rows.end(), foundIndex);
  if (at == rows.end() || *at != foundIndex) return std::nullopt;
  return static_cast<size_t>(at - rows.begin());
}

std::string_view ListedFiles::FoundText(size_t found) const {
  const size_t start = found == 0 ? 0 : ends[found - 1];
  return std::string_view(texts).substr(start, ends[found] - start);
}

const std::string* ListedFiles::FoldedOf(size_t found) const { return FindFound(folded, found); }

bool ListedFiles::Passes(size_t found) const {
  if (const std::string* own = FoldedOf(found)) return own->find(filter) != std::string::npos;
  return ContainsFolded(FoundText(found), filter);
}
