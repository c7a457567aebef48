/*
 * Turns names of unknown encoding into UTF-8 text that can be compared or shown. Conversions go
 * through the caller's NameConverters; the functions differ in which charsets they try, in what
 * order, and what they return when none fits. NameForms and EntryTexts collect every candidate
 * without repeats, for lookups, while DisplayName and ReadableName stop at the first reading that
 * fits. The path functions cut at separators and treat each name alone, since one path may mix
 * encodings.
 */
#include "gamedata/files/NameForms.h"

#include <algorithm>

namespace {

// True when UTF-8 text holds a Hangul syllable (U+AC00 to U+D7A3).
bool HasHangul(const std::string& text) {
  // Writing the bound as i + 2 keeps texts shorter than three bytes from wrapping the unsigned
  // size below zero.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
    unsigned codePoint = ((a & 0x0Fu) << 12) | ((b & 0x3Fu) << 6) | (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    // The bytes EA B0 80 give 0xA000 | 0xC00 | 0 = 0xAC00, the first syllable. The lead byte test
    // keeps other bytes from passing by chance of their low bits.
    if ((a & 0xF0) == 0xE0 && codePoint >= 0xAC00 && codePoint <= 0xD7A3) return true;
  }
  return false;
}

std::optional<std::string> ToUtf8(NameConverters& converters, const std::string& bytes, const char* charset,
                                  OnBadByte onBadByte) {
  return converters.Convert(bytes, charset, "UTF-8", onBadByte);
}

// The Korean text UTF-8 mojibake was made from: its Latin-1, CP1252 or GBK
// bytes read as CP949, when that gives Hangul.
std::optional<std::string> KoreanOfMojibake(NameConverters& converters, const std::string& text, const char* charset) {
  // Fail matters here: text with a character the charset lacks can't have been made from its
  // bytes. U+00B0 U+00A1 goes back to B0 A1 in Latin-1, which CP949 reads as the syllable U+AC00.
  std::optional<std::string> bytes = converters.Convert(text, "UTF-8", charset, OnBadByte::Fail);
  if (!bytes) return std::nullopt;
  std::optional<std::string> korean = ToUtf8(converters, *bytes, "CP949", OnBadByte::Fail);
  // CP949 also holds ASCII, symbols and Chinese characters, so a reading that merely succeeds
  // proves little; Hangul is the evidence asked for.
  if (korean && HasHangul(*korean)) return korean;
  return std::nullopt;
}

// The same where this system's disk may keep such names as names of their own.
std::optional<std::string> MojibakeKorean(NameConverters& converters, const std::string& text, const char* charset) {
  // ReadableListedPath goes round this test and calls KoreanOfMojibake itself, as it works just
  // where the flag is false.
  if (!DiskNamesMayBeMojibake) return std::nullopt;
  return KoreanOfMojibake(converters, text, charset);
}

// An empty form is skipped, so callers can pass a failed conversion straight in. The first copy
// keeps its place, which preserves the order of likelihood.
void AddOnce(std::vector<std::string>& forms, std::optional<std::string> form) {
  if (form && std::find(forms.begin(), forms.end(), *form) == forms.end()) forms.push_back(std::move(*form));
}

}  // namespace

std::optional<std::string> DecodeName(NameConverters& converters, const std::string& bytes, const char* charset,
                                      bool latinFallback) {
  // With the fallback, byte 0x81 in CP1252 becomes U+0081 instead of ending the conversion.
  return ToUtf8(converters, bytes, charset, latinFallback ? OnBadByte::OwnCodePoint : OnBadByte::Fail);
}

std::string FoldAsciiCase(std::string text) {
  // Bytes of multi-byte UTF-8 characters are all 0x80 or more, so none falls between 'A' and 'Z'
  // and such characters stay whole.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string EntryText(NameConverters& converters, const std::string& entryName) {
  // UTF-8 is tested first because its bytes can often be read as CP949 too, as wrong text.
  if (IsUtf8(entryName)) return entryName;
  return DecodeName(converters, entryName, "CP949").value_or(entryName);
}

std::vector<std::string> EntryTexts(NameConverters& converters, const std::string& entryName) {
  std::vector<std::string> texts{EntryText(converters, entryName)};
  // A name that isn't UTF-8 has had its CP949 reading in EntryText; only UTF-8 text can be
  // mojibake.
  if (IsAscii(entryName) || !IsUtf8(entryName)) return texts;
  for (const char* charset : {"ISO-8859-1", "CP1252", "GBK"}) AddOnce(texts, MojibakeKorean(converters, entryName, charset));
  return texts;
}

std::vector<std::string> NameForms(NameConverters& converters, const std::string& name) {
  std::vector<std::string> forms;
  forms.push_back(EntryText(converters, name));
  if (IsAscii(name)) return forms;
  // For a name that isn't UTF-8 this repeats what EntryText gave, and AddOnce drops it.
  AddOnce(forms, DecodeName(converters, name, "CP949"));
  AddOnce(forms, DecodeName(converters, name, "CP1252", true));
  AddOnce(forms, DecodeName(converters, name, "ISO-8859-1"));
  AddOnce(forms, DecodeName(converters, name, "GBK"));
  if (IsUtf8(name)) {
    std::optional<std::string> latin = converters.Convert(name, "UTF-8", "ISO-8859-1", OnBadByte::Fail);
    // These tests mirror DisplayName, which falls back to Latin-1 only for bytes that are neither
    // UTF-8 nor CP949. A disk name of the single byte E9 is shown as C3 A9; here C3 A9 leads back
    // to E9.
    if (latin && !IsUtf8(*latin) && !DecodeName(converters, *latin, "CP949")) AddOnce(forms, std::move(latin));
  }
  return forms;
}

std::string DisplayName(NameConverters& converters, const std::string& name) {
  if (IsAscii(name)) return name;
  if (!IsUtf8(name)) {
    // CP949 has to come before Latin-1, which accepts any bytes and would hide the Korean reading.
    if (std::optional<std::string> korean = DecodeName(converters, name, "CP949")) return *korean;
    // Latin-1 gives every byte a code point of its own value: nothing is lost.
    return DecodeName(converters, name, "ISO-8859-1").value_or(name);
  }
  for (const char* charset : {"ISO-8859-1", "CP1252", "GBK"})
    if (std::optional<std::string> korean = MojibakeKorean(converters, name, charset)) return *korean;
  return name;
}

std::string DisplayPath(NameConverters& converters, const std::string& path) {
  std::string readable;
  size_t position = 0;
  // The bound includes path.size(), so a path ending in a separator yields a last empty name and
  // position then passes the end. No CP949 character has '/' or '\\' as its second byte, so the
  // cut never splits one.
  while (position <= path.size()) {
    size_t end = position;
    while (end < path.size() && path[end] != '/' && path[end] != '\\') ++end;
    readable += DisplayName(converters, path.substr(position, end - position));
    if (end < path.size()) readable += path[end];
    position = end + 1;
  }
  return readable;
}

std::string ReadableListedPath(NameConverters& converters, const std::string& path) {
  // Empty tells the caller to show the path as it stands; where the flag is true DisplayName has
  // already looked for mojibake.
  if (DiskNamesMayBeMojibake || IsAscii(path)) return std::string();
  std::string readable;
  bool changed = false;
  size_t position = 0;
  while (position <= path.size()) {
    size_t end = position;
    while (end < path.size() && path[end] != '/' && path[end] != '\\') ++end;
    const std::string name = path.substr(position, end - position);
    std::optional<std::string> korean;
    if (!IsAscii(name) && IsUtf8(name))
      for (const char* charset : {"ISO-8859-1", "CP1252", "GBK"})
        if ((korean = KoreanOfMojibake(converters, name, charset))) break;
    // One changed name is enough to return the whole path; names without a Korean reading are
    // copied as they are.
    changed = changed || korean.has_value();
    readable += korean ? *korean : name;
    if (end < path.size()) readable += path[end];
    position = end + 1;
  }
  return changed ? readable : std::string();
}

std::string ReadableName(NameConverters& converters, const std::string& name) {
  if (IsAscii(name)) return name;
  // The order is the reverse of EntryText's: these names come from the game's files, so CP949 wins
  // even when the bytes also pass as UTF-8.
  if (std::optional<std::string> korean = DecodeName(converters, name, "CP949")) return *korean;
  if (IsUtf8(name)) return name;
  // Replace refuses no byte, so the empty string is left for a system without a CP949 converter.
  return ToUtf8(converters, name, "CP949", OnBadByte::Replace).value_or(std::string());
}
