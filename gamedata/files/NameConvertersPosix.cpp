// The converters over glibc's iconv.
#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

#include "gamedata/files/NameConverters.h"
#include "gamedata/files/Utf8.h"

struct NameConverters::Handles {
  struct Entry {
    std::string from, to;
    iconv_t converter;
  };
  std::vector<Entry> entries;

  ~Handles() {
    for (const Entry& entry : entries)
      if (entry.converter != Unavailable()) iconv_close(entry.converter);
  }

  static iconv_t Unavailable() { return reinterpret_cast<iconv_t>(-1); }

  // A converter between two charsets, reset and ready, or Unavailable() when glibc has none.
  iconv_t Between(const char* from, const char* to) {
    for (const Entry& entry : entries) {
      if (entry.from != from || entry.to != to) continue;
      if (entry.converter != Unavailable()) iconv(entry.converter, nullptr, nullptr, nullptr, nullptr);
      return entry.converter;
    }
    entries.push_back({from, to, iconv_open(to, from)});
    return entries.back().converter;
  }
};

NameConverters::NameConverters() : handles(std::make_unique<Handles>()) {}
NameConverters::~NameConverters() = default;

std::optional<std::string> NameConverters::Convert(const std::string& bytes, const char* from, const char* to,
                                                   OnBadByte onBadByte) {
  iconv_t converter = handles->Between(from, to);
  if (converter == Handles::Unavailable()) return std::nullopt;
  std::string out;
  // No character of these charsets takes more than 3 bytes per input byte.
  std::vector<char> buffer(bytes.size() * 3 + 8);
  std::vector<char> input(bytes.begin(), bytes.end());
  char* in = input.data();
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outStart = buffer.data();
    char* outPosition = outStart;
    size_t outLeft = buffer.size();
    size_t result = iconv(converter, &in, &inLeft, &outPosition, &outLeft);
    out.append(outStart, static_cast<size_t>(outPosition - outStart));
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a lead byte cut off at the end): the byte at in means nothing.
    if (onBadByte == OnBadByte::Fail) return std::nullopt;
    AppendUtf8(out, onBadByte == OnBadByte::Replace ? 0xFFFDu : static_cast<unsigned char>(*in));
    ++in;
    --inLeft;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::string ToSystemText(const std::string& utf8) { return utf8; }
std::string FromSystemText(const std::string& bytes) { return bytes; }
