// The viewer's entry and its main loop.
#pragma once

#include <string>

// The command line: --game-look starts with every part of the game's look on
// (F4, F5 and F6 switch them one by one). False with a problem for anything else.
bool ReadViewerOptions(int argc, const char* const* argv, std::string& problem);
// Everything from reading torlund.arg to the last window closing; the exit code.
int RunViewer();
// The message loop with its keys; the exit code.
int RunMainLoop();
