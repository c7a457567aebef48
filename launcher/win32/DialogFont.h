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

// For the controls that show names (the text boxes, the list): null when font, or a
// font the system links to it, draws Hangul; else a font of the same height whose
// face does (a Korean face of a few common ones where one is installed, else any).
// A Wine prefix links its dialog font to Korean fonts of Windows that a Linux system
// lacks, and Korean names would show as boxes. Null too when no installed face helps.
// Korean faces draw the backslash as the won sign, as Korean Windows shows it: a
// control takes it only once it shows Hangul.
FontHandle KoreanNamesFont(HFONT font);

// Whether text holds Hangul: syllables or jamo.
bool HasHangul(const std::wstring& text);

// A caption's one-line extent in dc's font, "&" marking an access key as the
// controls show it ("&&" is one ampersand).
SIZE CaptionExtent(HDC dc, const std::wstring& caption);
