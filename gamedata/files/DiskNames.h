// How this system's disk keeps names.
#pragma once

#ifdef _WIN32
// Windows keeps names in UTF-16: a name is opened by the text its folder lists.
// (A tool may have stored Korean mojibake as a name of its own: it is opened by
// that text, and only shown as Korean, ReadableListedPath.)
constexpr bool DiskNamesMayBeMojibake = false;
// The separator of native paths and of the launcher's items.
constexpr char NativeSeparator = '\\';
// Native paths take either separator.
constexpr bool IsNativeSeparator(char c) { return c == '\\' || c == '/'; }
#else
// A Linux disk keeps whatever bytes extraction wrote, in any of the forms NameForms knows.
constexpr bool DiskNamesMayBeMojibake = true;
constexpr char NativeSeparator = '/';
// A backslash is a character of a Linux name.
constexpr bool IsNativeSeparator(char c) { return c == '/'; }
#endif
