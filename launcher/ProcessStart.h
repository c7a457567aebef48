// Starting a program the launcher does not wait for, and the current folder it
// inherits: the launcher's one use of the system's processes, a side per system.
#pragma once

#include <string>
#include <vector>

// True when path is a file this system can run as a program.
bool IsRunnableProgram(const std::string& path);

// Starts program (a full native path) with arguments in workingFolder, detached:
// it outlives the launcher, which neither waits for it nor watches it, and its
// window opens in the normal state with the focus. On failure returns false with
// the system's reason in error.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, std::string& error);

// Makes folder the launcher's current folder (drive and folder on Windows). On
// failure returns false with the system's reason in error.
bool SetCurrentFolder(const std::string& folder, std::string& error);
