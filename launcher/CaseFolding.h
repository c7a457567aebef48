// Letter case left out of comparisons, as the list's filter compares names.
#pragma once

#include <string>

// UTF-8 text with the case of its letters folded: ASCII here, any other letter by
// the system's Unicode tables (ICU on Linux, the invariant locale's on Windows).
std::string FoldCase(const std::string& text);

// ASCII letters alone folded.
std::string FoldAscii(std::string text);

// False when no letter of the text beyond ASCII can have a case: every other
// character is of a script without case (Hangul, kana, CJK ideographs and their
// punctuation), as the game's Korean names are. True may still fold to itself.
bool MayHaveCaseBeyondAscii(const std::string& text);

// Folds what the system's tables fold; ASCII-only text never reaches it.
std::string FoldCaseBeyondAscii(const std::string& text);
