// The converters over the system's code pages: Windows has no iconv, and the
// system's own tables are the ones the game reads its names with.
#include <windows.h>

#include <string>

#include "gamedata/files/NameConverters.h"
#include "gamedata/files/Utf8.h"
#include "gamedata/files/WideText.h"

namespace {

constexpr UINT Latin1Page = 28591, KoreanPage = 949, ChinesePage = 936, WesternPage = 1252;

UINT CodePage(const std::string& charset) {
  if (charset == "UTF-8") return CP_UTF8;
  if (charset == "CP949") return KoreanPage;
  if (charset == "CP1252") return WesternPage;
  if (charset == "ISO-8859-1") return Latin1Page;
  if (charset == "GBK") return ChinesePage;
  return 0;
}

// The five bytes CP1252 leaves undefined; Windows reads each as the code point
// of its own value, where a strict reading has no text for it.
bool UndefinedInWestern(unsigned value) {
  return value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D;
}

// Bytes of the character that starts at bytes[at].
size_t CharacterLength(UINT page, const std::string& bytes, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  size_t length = 1;
  if (page == CP_UTF8) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  else if ((page == KoreanPage || page == ChinesePage) && IsDBCSLeadByteEx(page, lead)) length = 2;
  return std::min(length, bytes.size() - at);
}

bool DecodeStrict(UINT page, const char* bytes, size_t count, std::wstring& out) {
  if (page == WesternPage)
    for (size_t i = 0; i < count; ++i)
      if (UndefinedInWestern(static_cast<unsigned char>(bytes[i]))) return false;
  int length = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(count), nullptr, 0);
  if (length <= 0) return false;
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(length));
  MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(count), out.data() + start, length);
  return true;
}

std::optional<std::wstring> Decode(UINT page, const std::string& bytes, OnBadByte onBadByte) {
  std::wstring wide;
  if (bytes.empty() || DecodeStrict(page, bytes.data(), bytes.size(), wide)) return wide;
  if (onBadByte == OnBadByte::Fail) return std::nullopt;
  // Character by character: a sequence without meaning gives up its first byte, as iconv's readers do.
  wide.clear();
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t length = CharacterLength(page, bytes, at);
    if (DecodeStrict(page, bytes.data() + at, length, wide)) {
      at += length;
      continue;
    }
    const unsigned char bad = static_cast<unsigned char>(bytes[at]);
    wide.push_back(onBadByte == OnBadByte::Replace ? L'\xFFFD' : static_cast<wchar_t>(bad));
    ++at;
  }
  return wide;
}

std::optional<std::string> Encode(UINT page, const std::wstring& wide) {
  if (wide.empty()) return std::string();
  if (page == CP_UTF8) return Utf8FromWide(wide);
  if (page == WesternPage)
    for (wchar_t c : wide)
      if (UndefinedInWestern(c)) return std::nullopt;
  BOOL usedDefault = FALSE;
  int length = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                   nullptr, &usedDefault);
  if (length <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace

// The system keeps its tables loaded: there is nothing to open or keep.
struct NameConverters::Handles {};

NameConverters::NameConverters() : handles(std::make_unique<Handles>()) {}
NameConverters::~NameConverters() = default;

std::optional<std::string> NameConverters::Convert(const std::string& bytes, const char* from, const char* to,
                                                   OnBadByte onBadByte) {
  const UINT fromPage = CodePage(from), toPage = CodePage(to);
  if (fromPage == 0 || toPage == 0) return std::nullopt;
  std::optional<std::wstring> wide = Decode(fromPage, bytes, onBadByte);
  if (!wide) return std::nullopt;
  return Encode(toPage, *wide);
}

std::string ToSystemText(const std::string& utf8) {
  if (IsAscii(utf8)) return utf8;
  const std::wstring wide = WideFromUtf8(utf8);
  BOOL usedDefault = FALSE;
  int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr,
                                   0, nullptr, &usedDefault);
  if (length <= 0 || usedDefault) return utf8;  // the code page can't hold it: UTF-8 loses nothing
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

std::string FromSystemText(const std::string& bytes) {
  if (IsUtf8(bytes)) return bytes;
  int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (length <= 0) return bytes;
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
  return Utf8FromWide(wide);
}
