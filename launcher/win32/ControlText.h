// A window's text, whatever its length.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

// Sizes the buffer for the reported length plus its null, then trims it to the count really
// copied, which may be smaller.
inline std::wstring ControlText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::clamp(copied, 0, length)));
  return text;
}
