// The process's current directory: where relative paths start.
#pragma once

#include <string>

// The current directory, without a final separator.
std::string CurrentDirectory();
