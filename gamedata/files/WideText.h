// Windows only: UTF-8 text and paths as the wide-character API takes them.
// Native paths are kept in UTF-8 everywhere above this, so one std::string
// type serves both systems.
#pragma once

#include <string>

// UTF-8 as UTF-16; a byte that is not UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);
std::string Utf8FromWide(const wchar_t* wide, size_t length);

// The system's own words for an error code (GetLastError), without the final full stop.
std::string SystemErrorText(unsigned long error);

// A native path (UTF-8) for the wide file functions: backslashes for slashes
// and, past MAX_PATH, the "\\?\" form of its full path, which has no length limit.
std::wstring WidePath(const std::string& utf8Path);
