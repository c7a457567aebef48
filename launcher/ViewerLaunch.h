// Starting a viewer: the argument file, the current directory, the program.
#pragma once

#include <QString>

inline constexpr const char* kAverageViewer = "Morvic";  // culls model instances
inline constexpr const char* kFastViewer = "MorvicX";    // draws every instance
inline constexpr const char* kGameLookOption = "--game-look";

// Writes torlund.arg in the launcher folder, makes that folder current and
// starts the viewer program from it, detached and not waited for. Nothing is
// started unless the argument file was written in full. With gameLook the viewer
// starts with the game's lighting and water on (its --game-look option). On failure returns false
// with a message for the user naming the file or program and the reason.
bool LaunchViewer(const QString& launcherFolder, const QString& gameFolderText,
                  const QString& item, const QString& program, bool gameLook, QString& error);
