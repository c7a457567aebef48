// The fixed text of the About box: requirements, preparing the data, the viewer's keys.
#pragma once

#include <string>

// Lines separated and ended by CR LF.
std::string AboutText();
