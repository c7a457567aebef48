/*
 * Fills a fixed buffer printf-style, cutting what does not fit, and makes it the window's title.
 */
#include "viewer/shell/TitleText.h"

#include <cstdarg>
#include <cstdio>

void SetTitleText(WindowHandle window, const char* format, ...) {
  if (!window) return;
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  SetWindowTitle(window, text);
}
