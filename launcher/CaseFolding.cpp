#include "launcher/CaseFolding.h"

#include "gamedata/files/Utf8.h"

std::string FoldAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string FoldCase(const std::string& text) {
  if (IsAscii(text)) return FoldAscii(text);
  return FoldCaseBeyondAscii(text);
}

bool MayHaveCaseBeyondAscii(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Three-byte characters from U+1100 on: Hangul jamo, CJK punctuation, kana,
    // compatibility jamo, ideographs and Hangul syllables (U+1100 to U+11FF,
    // U+3000 to U+9FFF, U+AC00 to U+D7FF). Anything else may have a case.
    if ((lead & 0xF0) != 0xE0 || i + 2 >= text.size()) return true;
    const unsigned codePoint = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                               (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    const bool caseless = (codePoint >= 0x1100 && codePoint <= 0x11FF) || (codePoint >= 0x3000 && codePoint <= 0x9FFF) ||
                          (codePoint >= 0xAC00 && codePoint <= 0xD7FF);
    if (!caseless) return true;
    i += 3;
  }
  return false;
}
