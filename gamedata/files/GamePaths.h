// Paths as the game's files, the user and the launcher write them: Windows'
// separators, names joined below a game folder, and the game folder a path
// lies in.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Either separator separates, as on Windows: "\" (the game's files) or "/".
constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// True for a path that ends with a separator, either "/" or "\".
bool EndsWithSeparator(const std::string& path);

// The game folder of a path is the part before a "data" folder: for
// "C:\RO\data\texture\x.bmp" it is "C:\RO", and "data\texture\x.bmp" is the name
// below it (the name the folder's archives hold). Every path the programs
// compose has that shape ("%s\data\...", the launcher's "data\..." items), so the
// path alone tells where its game folder is.
//
// A path may hold several "data" folders: a game folder can lie anywhere below
// folders of any name (a disk mounted at /data, a user's "Data" folder), while
// the game's own tree below its data folder has none of that name. So the nearest
// game folder, before the last "data" folder, comes first; the others follow, each
// further to the left. An empty folder is the current directory, "\" or "/" the root.
std::vector<std::pair<std::string, std::string>> SplitAtDataFolder(const std::string& path);

// True when a name read from a game file would lead outside the folder it is
// joined to: a ".." segment, a leading separator or a drive letter.
bool LeavesGameFolder(const std::string& name);

// "<gameFolder>\<folder>\<name>" for a name read from a game file, where folder
// is "data", "data\model" or "data\texture". Empty when the name would leave the
// game folder or the path would be longer than the game's buffers hold. The
// game folder itself may be any path.
std::string ComposeGamePath(const std::string& gameFolder, const std::string& folder, const std::string& name);
