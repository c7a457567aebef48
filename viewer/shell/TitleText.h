// The window title a world's load writes its progress into.
#pragma once

#include "viewer/platform/Platform.h"

// Formats into a 512-byte buffer and makes it the window's title; nothing with a null window.
void SetTitleText(WindowHandle window, const char* format, ...) __attribute__((format(printf, 2, 3)));
