/*
 * Turns file names of uncertain encoding into UTF-8 text, both for matching them on disk and for
 * showing them. Conversions go through Convert, which borrows a converter from NameConverters and
 * runs iconv over the bytes, with OnBadByte deciding whether a meaningless byte ends the attempt.
 * A strict reading that fails comes back as an empty optional, so callers can try the next
 * charset. IsAscii and IsUtf8 pick the branch first, since the order of readings decides which
 * text an ambiguous name gets.
 */
#include "gamedata/files/NameForms.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// Writes at most three bytes, enough for the byte values and U+FFFD that Convert passes. U+00E9
// becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
void AppendCodePoint(std::string& out, unsigned codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

// True when UTF-8 text holds a Hangul syllable (U+AC00 to U+D7A3).
bool HasHangul(const std::string& text) {
  // Tries every offset but accepts only a three-byte lead, so continuation bytes can't start a
  // match. EA B0 80 gives 0xA000 | 0xC00 | 0, which is U+AC00. The text must already be valid
  // UTF-8, as continuation bytes aren't checked.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
    unsigned codePoint = ((a & 0x0Fu) << 12) | ((b & 0x3Fu) << 6) | (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    if ((a & 0xF0) == 0xE0 && codePoint >= 0xAC00 && codePoint <= 0xD7A3) return true;
  }
  return false;
}

enum class OnBadByte { Fail, OwnCodePoint, Replace };

// Converts bytes between charsets, handling each byte that has no meaning as asked.
std::optional<std::string> Convert(NameConverters& converters, const std::string& bytes, const char* from,
                                   const char* to, OnBadByte onBadByte) {
  iconv_t converter = converters.Between(from, to);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  // No character of these charsets takes more than 3 bytes per input byte.
  std::vector<char> buffer(bytes.size() * 3 + 8);
  // iconv takes a pointer to non-const input, hence the copy.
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
    // The output so far is already in out and iconv has moved in past what it used, so the next
    // pass refills the buffer from its start.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a lead byte cut off at the end): the byte at in means nothing.
    if (onBadByte == OnBadByte::Fail) return std::nullopt;
    // The substitute is written as UTF-8 whatever the target charset, so modes other than Fail
    // belong with a UTF-8 target. With OwnCodePoint, byte 0x81 becomes C2 81.
    AppendCodePoint(out, onBadByte == OnBadByte::Replace ? 0xFFFDu : static_cast<unsigned char>(*in));
    ++in;
    --inLeft;
    // Clears the state left by the bad byte, so the next one is read as the start of a character.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::optional<std::string> ToUtf8(NameConverters& converters, const std::string& bytes, const char* charset,
                                  OnBadByte onBadByte) {
  return Convert(converters, bytes, charset, "UTF-8", onBadByte);
}

// The Korean text UTF-8 mojibake was made from: its Latin-1, CP1252 or GBK
// bytes read as CP949, when that gives Hangul.
std::optional<std::string> MojibakeKorean(NameConverters& converters, const std::string& text, const char* charset) {
  // Undoes the wrong reading first, then applies the right one: U+00B0 U+00A1 goes back to bytes
  // B0 A1, which CP949 reads as U+AC00. The Hangul test is needed because plain ASCII letters pass
  // both conversions unchanged.
  std::optional<std::string> bytes = Convert(converters, text, "UTF-8", charset, OnBadByte::Fail);
  if (!bytes) return std::nullopt;
  std::optional<std::string> korean = ToUtf8(converters, *bytes, "CP949", OnBadByte::Fail);
  if (korean && HasHangul(*korean)) return korean;
  return std::nullopt;
}

// Skips a failed reading and keeps the order of first appearance, which NameForms relies on for
// its ranking.
void AddOnce(std::vector<std::string>& forms, std::optional<std::string> form) {
  if (form && std::find(forms.begin(), forms.end(), *form) == forms.end()) forms.push_back(std::move(*form));
}

}  // namespace

NameConverters::~NameConverters() {
  for (const Entry& entry : entries)
    if (entry.converter != reinterpret_cast<iconv_t>(-1)) iconv_close(entry.converter);
}

// The handle stays owned by the cache, so callers must not close it. A failed open is stored too,
// and isn't tried again.
iconv_t NameConverters::Between(const char* from, const char* to) {
  for (const Entry& entry : entries) {
    if (entry.from != from || entry.to != to) continue;
    // Convert may have stopped in the middle of a character, so a reused converter is reset before
    // it is handed out.
    if (entry.converter != reinterpret_cast<iconv_t>(-1)) iconv(entry.converter, nullptr, nullptr, nullptr, nullptr);
    return entry.converter;
  }
  // iconv_open takes the target charset first, the reverse of this method's parameters.
  entries.push_back({from, to, iconv_open(to, from)});
  return entries.back().converter;
}

std::optional<std::string> DecodeName(NameConverters& converters, const std::string& bytes, const char* charset,
                                      bool latinFallback) {
  return ToUtf8(converters, bytes, charset, latinFallback ? OnBadByte::OwnCodePoint : OnBadByte::Fail);
}

bool IsUtf8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char lead = static_cast<unsigned char>(bytes[i]);
    size_t length;
    unsigned codePoint;
    // C0 and C1 could only start overlong forms and F5 upward would pass U+10FFFF, so neither is
    // accepted as a lead.
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, codePoint = lead & 0x07;
    } else {
      return false;
    }
    if (bytes.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

bool IsAscii(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Expects ASCII or UTF-8: the second byte of a raw CP949 character can equal a capital letter, and
// folding would change the character.
std::string FoldAsciiCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string EntryText(NameConverters& converters, const std::string& entryName) {
  if (IsUtf8(entryName)) return entryName;
  return DecodeName(converters, entryName, "CP949").value_or(entryName);
}

std::vector<std::string> EntryTexts(NameConverters& converters, const std::string& entryName) {
  std::vector<std::string> texts{EntryText(converters, entryName)};
  // Undoing mojibake starts from UTF-8 text, so raw bytes stop at their EntryText reading.
  if (IsAscii(entryName) || !IsUtf8(entryName)) return texts;
  for (const char* charset : {"ISO-8859-1", "CP1252", "GBK"}) AddOnce(texts, MojibakeKorean(converters, entryName, charset));
  return texts;
}

std::vector<std::string> NameForms(NameConverters& converters, const std::string& name) {
  std::vector<std::string> forms;
  forms.push_back(EntryText(converters, name));
  if (IsAscii(name)) return forms;
  AddOnce(forms, DecodeName(converters, name, "CP949"));
  AddOnce(forms, DecodeName(converters, name, "CP1252", true));
  AddOnce(forms, DecodeName(converters, name, "ISO-8859-1"));
  AddOnce(forms, DecodeName(converters, name, "GBK"));
  if (IsUtf8(name)) {
    std::optional<std::string> latin = Convert(converters, name, "UTF-8", "ISO-8859-1", OnBadByte::Fail);
    // Mirrors the last fallback of DisplayName. Byte E9 alone is neither UTF-8 nor CP949 and is
    // shown as U+00E9; given that text, this adds E9 back. The two conditions must stay in step
    // with DisplayName.
    if (latin && !IsUtf8(*latin) && !DecodeName(converters, *latin, "CP949")) AddOnce(forms, std::move(latin));
  }
  return forms;
}

std::string DisplayName(NameConverters& converters, const std::string& name) {
  if (IsAscii(name)) return name;
  if (!IsUtf8(name)) {
    if (std::optional<std::string> korean = DecodeName(converters, name, "CP949")) return *korean;
    // Latin-1 gives every byte a code point of its own value: nothing is lost.
    return DecodeName(converters, name, "ISO-8859-1").value_or(name);
  }
  // The first charset that yields Hangul wins, so the order matters.
  for (const char* charset : {"ISO-8859-1", "CP1252", "GBK"})
    if (std::optional<std::string> korean = MojibakeKorean(converters, name, charset)) return *korean;
  return name;
}

std::string DisplayPath(NameConverters& converters, const std::string& path) {
  std::string readable;
  size_t position = 0;
  // The bound includes path.size(), so a path ending in a separator takes one more pass with an
  // empty name; end + 1 then ends the loop. Splitting before decoding works for CP949, whose
  // second bytes never equal a slash or backslash.
  while (position <= path.size()) {
    size_t end = position;
    while (end < path.size() && path[end] != '/' && path[end] != '\\') ++end;
    readable += DisplayName(converters, path.substr(position, end - position));
    if (end < path.size()) readable += path[end];
    position = end + 1;
  }
  return readable;
}

std::string ReadableName(NameConverters& converters, const std::string& name) {
  if (IsAscii(name)) return name;
  // CP949 is tried before UTF-8, the reverse of DisplayName, because these names come from the
  // game's files. Bytes valid in both are therefore read as CP949.
  if (std::optional<std::string> korean = DecodeName(converters, name, "CP949")) return *korean;
  if (IsUtf8(name)) return name;
  return ToUtf8(converters, name, "CP949", OnBadByte::Replace).value_or(std::string());
}
