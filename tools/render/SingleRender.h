// morvic-render GAMEFOLDER FILE -o OUT.png: one picture.
#pragma once

#include "tools/render/RenderOptions.h"

// The exit code: 0 written, 1 the file could not be drawn or the picture not written.
int RenderOneFile(const RenderOptions& options);
