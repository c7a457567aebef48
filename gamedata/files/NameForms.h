// The texts one name from the game's files may have become on a Linux disk. The
// game names files in CP949 (Korean) bytes; extraction tools leave those bytes
// as they are, convert them to UTF-8 Korean, or read them as CP1252, Latin-1 or
// GBK and store that text in UTF-8. Names are compared as UTF-8 text with ASCII
// letters folded, as Windows ignores their case.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The bytes read in charset (an iconv name) as UTF-8; nothing when some byte
// sequence has no meaning there. With latinFallback a byte a single-byte
// charset leaves undefined stands for the code point of its own value, as the
// Windows conversion functions take it.
std::optional<std::string> DecodeName(const std::string& bytes, const char* charset, bool latinFallback = false);

bool IsUtf8(const std::string& bytes);
bool IsAscii(const std::string& bytes);
std::string FoldAsciiCase(std::string text);

// What a folder entry reads as: its name when that is UTF-8, else its bytes
// read as CP949, else the bytes themselves.
std::string EntryText(const std::string& entryName);

// Every text a folder entry may be found by: its EntryText and, when the entry
// is Korean mojibake (UTF-8 text whose Latin-1, CP1252 or GBK bytes read as
// CP949 with Hangul in it), that Korean text. A name typed or listed as Korean
// thus finds the folder extraction left in any form.
std::vector<std::string> EntryTexts(const std::string& entryName);

// The texts a name from a path may stand for on disk, most likely first and
// without repeats: itself (or its CP949 reading when it is not UTF-8), then its
// CP949, CP1252, Latin-1 and GBK readings when it has bytes of 0x80 or more.
std::vector<std::string> NameForms(const std::string& name);
