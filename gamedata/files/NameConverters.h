// Conversions between the charsets the game's names come in. One small
// interface with a side per system: glibc's iconv on Linux, the system's code
// pages (MultiByteToWideChar) on Windows, where there is no iconv.
#pragma once

#include <memory>
#include <optional>
#include <string>

// What a conversion does with a byte sequence that means nothing in its charset.
enum class OnBadByte {
  Fail,          // no text at all
  OwnCodePoint,  // the byte stands for the code point of its own value, as Windows reads CP1252
  Replace,       // U+FFFD
};

// The converters of one owner, each opened the first time it is asked for and
// kept: opening one loads a module, and a world resolves hundreds of names.
// Charsets go by their iconv names: "UTF-8", "CP949", "CP1252", "ISO-8859-1", "GBK".
class NameConverters {
 public:
  NameConverters();
  ~NameConverters();
  NameConverters(const NameConverters&) = delete;
  NameConverters& operator=(const NameConverters&) = delete;

  // The bytes in charset from as text in charset to; nothing when a charset is
  // unknown, when to has no form for some character, or when from gives a
  // sequence no meaning and onBadByte says Fail.
  std::optional<std::string> Convert(const std::string& bytes, const char* from, const char* to, OnBadByte onBadByte);

 private:
  struct Handles;
  std::unique_ptr<Handles> handles;
};

// Text of the system's own code page for the files a user edits (the launcher's
// Morvic.ini and torlund.arg): on Windows the ANSI code page where it holds the
// text, UTF-8 where it does not; on Linux the text as it is.
std::string ToSystemText(const std::string& utf8);
// Such a file's bytes as UTF-8: UTF-8 when they are, else the ANSI code page's reading.
std::string FromSystemText(const std::string& bytes);
