// What both viewer programs' main does, given the program's culling rule.
#pragma once

#include "viewer/frame/InstanceCulling.h"

// --help, the options, then the viewer; the exit code.
int ViewerMain(int argc, char** argv, InstanceCulling culling);
