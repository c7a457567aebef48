// The process's current directory: where relative paths start.
#pragma once

#include <string>

// The current directory, without a final separator (a drive's root keeps its own).
std::string CurrentDirectory();
