// UTF-8 text, byte by byte.
#pragma once

#include <string>

// Appends one code point (below U+10000) as UTF-8.
void AppendUtf8(std::string& out, unsigned codePoint);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(const std::string& bytes);
bool IsAscii(const std::string& bytes);
