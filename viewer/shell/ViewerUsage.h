// What the viewer says to --help: where its work comes from and the options it knows.
#pragma once

#include <string>

// True when an argument is --help or -h; the viewer then prints its usage and ends.
bool AsksForViewerHelp(int argc, const char* const* argv);

// The text --help prints, for Morvic (cullsInstances) or MorvicX.
std::string ViewerUsage(bool cullsInstances);
