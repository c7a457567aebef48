// File opening for everything the viewer reads. Paths come composed the way the
// game's files name each other ("%s\data\texture\%s"), with Windows' rules:
// backslashes or slashes separate, letter case doesn't count, names are CP949
// bytes and "C:\..." is a drive. Every reader and texture creation go through
// ReadGameFile, so the rules for finding a file live in this one place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Files larger than this are not read (no game file comes near it).
constexpr uint64_t MaxGameFileSize = 512ull * 1024 * 1024;

// The game keeps composed paths in 512-byte buffers.
constexpr size_t MaxGamePathLength = 511;

// The file or folder a Windows-style path names, as this system's file
// functions want it, or empty when it names nothing. Where the exact path is
// missing, each name along it matches an entry that differs in ASCII case, or
// that holds the name's CP949 text in UTF-8 or its bytes read as CP1252,
// Latin-1 or GBK. A drive letter leads into the Wine prefix ($WINEPREFIX, else
// ~/.wine). A relative path starts at the current directory.
std::string ResolveGamePath(const std::string& path);

// The whole file, or nothing when it can't be found, opened or read. A file on
// disk comes first; one that isn't there is read from the GRF archives of its
// game folder, the part of the path before its "data" folder (DATA.INI's
// archives in its order, else data.grf, then rdata.grf), with the same bytes a
// copy extracted to disk would give. Each archive's table is read once per
// process; a damaged archive or entry is reported once on standard error.
std::optional<std::vector<uint8_t>> ReadGameFile(const std::string& path);

// True when a name read from a game file would lead outside the folder it is
// joined to: a ".." segment, a leading separator or a drive letter.
bool LeavesGameFolder(const std::string& name);

// "<gameFolder>\<folder>\<name>" for a name read from a game file, where folder
// is "data", "data\model" or "data\texture". Empty when the name would leave the
// game folder or the path would be longer than the game's buffers hold. The
// game folder itself may be any path.
std::string ComposeGamePath(const std::string& gameFolder, const std::string& folder, const std::string& name);

// A name from the game's files (CP949 bytes) as UTF-8 text for the window system.
std::string ReadableName(const std::string& name);

// Forgets the folder listings kept to resolve paths (for measuring a cold start).
void ForgetGameFolderListings();

// Forgets the archive tables read so far, and which damage was reported.
void ForgetGameArchives();
