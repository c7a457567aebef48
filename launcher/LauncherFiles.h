// The two small text files the launcher keeps in its own folder: the argument
// file the viewer reads ("torlund.arg") and the saved game folder ("Morvic.ini").
// Both are written with CR LF line ends.
#pragma once

#include <optional>
#include <string>

inline constexpr const char* kArgumentFileName = "torlund.arg";
inline constexpr const char* kSettingsFileName = "Morvic.ini";

// Leading and trailing spaces removed; tabs and other white space stay.
std::string TrimSpaces(const std::string& text);

// A file in the launcher's folder.
std::string LauncherFile(const std::string& launcherFolder, const std::string& name);

// The first line of a file, untrimmed, without its line break; nothing when the
// file is absent, unreadable or holds no line at all.
std::optional<std::string> ReadFirstLine(const std::string& path);

// Writes lines, each ended by CR LF, replacing the file whole (SaveFile): a
// failure leaves the old one. On failure returns false and a reason for the user in error.
bool WriteLines(const std::string& path, const std::string* lines, int count, std::string& error);

// torlund.arg: the trimmed game folder, then the trimmed folder followed by the item.
bool WriteArgumentFile(const std::string& path, const std::string& gameFolderText,
                       const std::string& item, std::string& error);

// Morvic.ini: the trimmed game folder as its first line; a second line
// "GameLook=1" when the game's lighting and water are wanted (no second line otherwise,
// so the file stays what it always was for those who never tick the box).
bool WriteSettingsFile(const std::string& path, const std::string& gameFolderText, bool gameLook,
                       std::string& error);
inline constexpr const char* kGameLookLine = "GameLook=1";

// True when Morvic.ini's second line asks for the game's lighting and water.
bool ReadGameLookSetting(const std::string& path);
