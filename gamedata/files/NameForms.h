// The texts one name from the game's files may have become on a Linux disk. The
// game names files in CP949 (Korean) bytes; extraction tools leave those bytes
// as they are, convert them to UTF-8 Korean, or read them as CP1252, Latin-1 or
// GBK and store that text in UTF-8. Names are compared as UTF-8 text with ASCII
// letters folded, as Windows ignores their case.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gamedata/files/DiskNames.h"
#include "gamedata/files/NameConverters.h"
#include "gamedata/files/Utf8.h"

// The bytes read in charset (an iconv name, NameConverters) as UTF-8; nothing when some byte
// sequence has no meaning there. With latinFallback a byte a single-byte
// charset leaves undefined stands for the code point of its own value, as the
// Windows conversion functions take it.
std::optional<std::string> DecodeName(NameConverters& converters, const std::string& bytes, const char* charset,
                                      bool latinFallback = false);

std::string FoldAsciiCase(std::string text);

// What a folder entry reads as: its name when that is UTF-8, else its bytes
// read as CP949, else the bytes themselves.
std::string EntryText(NameConverters& converters, const std::string& entryName);

// Every text a folder entry may be found by: its EntryText and, when the entry
// is Korean mojibake (UTF-8 text whose Latin-1, CP1252 or GBK bytes read as
// CP949 with Hangul in it), that Korean text. A name typed or listed as Korean
// thus finds the folder extraction left in any form.
std::vector<std::string> EntryTexts(NameConverters& converters, const std::string& entryName);

// The texts a name from a path may stand for on disk, most likely first and
// without repeats: itself (or its CP949 reading when it is not UTF-8), then its
// CP949, CP1252, Latin-1 and GBK readings when it has bytes of 0x80 or more,
// and last, for UTF-8 text of Latin-1 letters only, the Latin-1 bytes it
// spells: what DisplayName shows of a name that is neither UTF-8 nor CP949
// leads back to that name.
std::vector<std::string> NameForms(NameConverters& converters, const std::string& name);

// A name as the launcher lists it, in UTF-8: ASCII as it is; CP949 bytes and
// Korean mojibake as the Korean text; other UTF-8 as it is; any other bytes
// one by one as Latin-1, so that the name leads back to the same bytes
// (NameForms). Whatever the launcher lists this way the viewer opens.
std::string DisplayName(NameConverters& converters, const std::string& name);

// DisplayName applied to each name of a path, separators kept.
std::string DisplayPath(NameConverters& converters, const std::string& path);

// A path of listed names (DisplayPath's) as a person reads it, or empty when it
// reads as it stands. On Linux DisplayName has read every Korean form already. On
// Windows a disk's name is listed as the disk keeps it, which the viewer opens
// again, and a name an extraction tool kept as Korean mojibake (its CP949 bytes
// read as CP1252, Latin-1 or GBK) reads as the Korean text.
std::string ReadableListedPath(NameConverters& converters, const std::string& path);

// A name from the game's files (CP949 bytes) as UTF-8 text for window titles:
// bytes without meaning become U+FFFD.
std::string ReadableName(NameConverters& converters, const std::string& name);
