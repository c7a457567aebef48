// Starting a viewer: the argument file, the current directory, the program.
// Plain text in and out (UTF-8), so the Qt window and the Windows window both
// launch through it.
#pragma once

#include <string>

#include "launcher/LauncherPlaces.h"

#ifdef _WIN32
inline constexpr const char* kAverageViewer = "Morvic.exe";  // culls model instances
inline constexpr const char* kFastViewer = "MorvicX.exe";    // draws every instance
#else
inline constexpr const char* kAverageViewer = "Morvic";
inline constexpr const char* kFastViewer = "MorvicX";
#endif
inline constexpr const char* kGameLookOption = "--game-look";

// Writes torlund.arg where the launcher keeps its files, makes that folder current
// and starts the viewer program of the launcher's folder in it, detached and not
// waited for. Nothing is started unless the argument file was written in full. With
// gameLook the viewer starts with the game's lighting and water on (its --game-look
// option). On failure returns false with a message for the user naming the file or
// program and the reason.
bool LaunchViewer(const LauncherPlaces& places, const std::string& gameFolderText, const std::string& item,
                  const std::string& program, bool gameLook, std::string& error);
