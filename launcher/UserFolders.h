// Folders of the user's own the launcher may keep its files in, a side per system.
#pragma once

#include <string>

// The per-user folder for the launcher's files where its own folder can't be
// written: $XDG_STATE_HOME/morvic (else ~/.local/state/morvic) on Linux,
// %LOCALAPPDATA%\Morvic on Windows. Empty when the system names no such place.
std::string UserStateFolder();

// True when a file can be made in folder (so torlund.arg and Morvic.ini can be saved there).
bool FolderWritable(const std::string& folder);

// Makes folder and the folders on its way. False with the system's reason.
bool MakeFolders(const std::string& folder, std::string& error);
