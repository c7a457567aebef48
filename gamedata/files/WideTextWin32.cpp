/*
 * Converts between UTF-8 and the UTF-16 of the Windows API, and builds paths and error messages on
 * top of that. Each conversion calls the system twice, first for the length and then to fill a
 * string of that size; a length of 0 gives an empty string. WidePath converts first and then works
 * on the wide text, while SystemErrorText converts the system's wide message back.
 */
#include <windows.h>

#include <string>

#include "gamedata/files/WideText.h"

std::wstring WideFromUtf8(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8FromWide(const wchar_t* wide, size_t size) {
  if (size == 0) return std::string();
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(size), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(size), utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::string Utf8FromWide(const std::wstring& wide) { return Utf8FromWide(wide.data(), wide.size()); }

std::wstring WidePath(const std::string& utf8Path) {
  std::wstring path = WideFromUtf8(utf8Path);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  // MAX_PATH is 260, so paths under 248 characters stay as they are. So do those already starting
  // with two backslashes, whether network paths or long forms.
  if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\", 0) == 0) return path;
  // The long form is taken as written: no "." or "..", no relative paths, so the full path first.
  DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  // Given no buffer, the call returns the size including the final NUL; the second call returns it
  // without, and the resize below drops the extra character.
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  length = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  full.resize(length);
  // A network path needs its own prefix: \\server\share\a becomes \\?\UNC\server\share\a, with its
  // first two backslashes cut.
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::string SystemErrorText(unsigned long error) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length ? Utf8FromWide(text, length) : "error " + std::to_string(error);
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, so it is released here,
  // after the copy into message.
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                              message.back() == '.'))
    message.pop_back();
  return message;
}
