/*
 * Turns the fog table's text into entries and looks them up by world name. Values first cuts the
 * bytes into a flat list of trimmed strings, so line breaks no longer matter. ParseFogTable then
 * scans that list for world names and converts the four values after each one. FindFog searches
 * the finished table.
 */
#include "gamedata/formats/FogTable.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Lower(std::string text) {
  // The cast matters because std::tolower is undefined for negative char values, which bytes above
  // 0x7F can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The name needs something before the extension: a bare ".rsw" does not count.
bool NamesWorld(const std::string& value) {
  return value.size() > 4 && Lower(value.substr(value.size() - 4)) == ".rsw";
}

// The values between '#', comments dropped and blanks trimmed; empty values (a
// '#' on a line of its own) are no values.
std::vector<std::string> Values(const uint8_t* data, size_t size) {
  std::vector<std::string> values;
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '/' && i + 1 < size && data[i + 1] == '/') {
      while (i < size && data[i] != '\n') ++i;
      // The newline that ended the comment is handled next as an ordinary character. A '#' inside
      // the comment is never seen, so it ends no value.
      continue;
    }
    if (c != '#') {
      current.push_back(c);
      continue;
    }
    std::string value = Trimmed(current);
    current.clear();
    if (!value.empty()) values.push_back(std::move(value));
  }
  // Only '#' completes a value, so text after the last one is dropped.
  return values;
}

std::optional<float> Number(const std::string& text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "0.5x" stops early and gives none. from_chars also accepts
  // "inf" and "nan", which the last test refuses.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<uint32_t> Colour(const std::string& text) {
  std::string digits = text;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits = digits.substr(2);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  // Nine digits such as 1FF112233 become FF112233. At most 8 hex digits fit 32 bits, so the
  // conversion below cannot overflow.
  if (digits.size() > 8) digits = digits.substr(digits.size() - 8);
  uint32_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  return value;
}

}  // namespace

std::vector<FogEntry> ParseFogTable(const uint8_t* data, size_t size) {
  const std::vector<std::string> values = Values(data, size);
  std::vector<FogEntry> table;
  size_t i = 0;
  while (i < values.size()) {
    if (!NamesWorld(values[i])) {
      ++i;
      continue;
    }
    FogEntry entry;
    entry.world = values[i];
    // The four values after the name, unless another name comes first.
    bool whole = i + 4 < values.size();
    for (size_t k = 1; whole && k <= 4; ++k) whole = !NamesWorld(values[i + k]);
    if (!whole) {
      // Moves on by one value, not five, so a name that cut this entry short is still found: in
      // a.rsw, 0.1, b.rsw the scan passes 0.1 and starts again at b.rsw.
      ++i;
      continue;
    }
    std::optional<float> nearValue = Number(values[i + 1]), farValue = Number(values[i + 2]);
    std::optional<uint32_t> colour = Colour(values[i + 3]);
    std::optional<float> density = Number(values[i + 4]);
    if (nearValue && farValue && colour && density) {
      entry.nearFraction = *nearValue;
      entry.farFraction = *farValue;
      entry.argb = *colour;
      entry.density = *density;
      table.push_back(std::move(entry));
      i += 5;
    } else {
      ++i;
    }
  }
  return table;
}

// Folders are stripped from both names, with either slash, so data\A.rsw finds a.rsw. The first
// match wins. The pointer leads into table and holds only while that vector is alive and
// unchanged.
const FogEntry* FindFog(const std::vector<FogEntry>& table, const std::string& worldName) {
  const size_t separator = worldName.find_last_of("/\\");
  const std::string wanted = Lower(separator == std::string::npos ? worldName : worldName.substr(separator + 1));
  for (const FogEntry& entry : table) {
    const size_t own = entry.world.find_last_of("/\\");
    if (Lower(own == std::string::npos ? entry.world : entry.world.substr(own + 1)) == wanted) return &entry;
  }
  return nullptr;
}
