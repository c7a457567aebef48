// Files the programs write for the user (Morvic.ini, torlund.arg, sortie.txt,
// pictures), saved whole: the bytes go to a new file beside the old one, which is
// flushed, closed and then renamed over it, every step checked. A kill, a crash
// or a full disk leaves the old file or the new one, never a part of either.
#pragma once

#include <string>

// Replaces the file at path with bytes. On failure nothing is left behind, the
// old file is as it was and error holds the system's reason ("No space left on
// device"). On Linux a symbolic link stays (the file it leads to is replaced) and
// the old file's permissions carry over to the new one.
bool SaveFile(const std::string& path, const std::string& bytes, std::string& error);

// The name the new bytes are written under before the rename: beside the file,
// told apart by the process and a number, so two programs saving one file never
// share it.
std::string SavingName(const std::string& path, unsigned long process, int attempt);
