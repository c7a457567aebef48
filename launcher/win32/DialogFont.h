// The font of the launcher's forms: the system's message font, the one its
// own dialogs use, at a size the form picks.
#pragma once

#include <windows.h>

#include <string>

#include "launcher/win32/GdiHandles.h"

// The message font's own size in half points (18 is 9 points).
int MessageFontHalfPoints(int dpiY);

// The message font at a size in half points.
FontHandle MessageFont(int halfPoints, int dpiY);

// A caption's one-line extent in dc's font, "&" marking an access key as the
// controls show it ("&&" is one ampersand).
SIZE CaptionExtent(HDC dc, const std::wstring& caption);
