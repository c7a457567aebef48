// The launcher needs a display before Qt is started: without one Qt prints its
// plugin help and aborts. These turn that into one line and exit code 1.
#pragma once

#include <string>

// False, with the reason, when nothing names a display: no QT_QPA_PLATFORM (the
// tests name offscreen), no DISPLAY and no WAYLAND_DISPLAY.
bool DisplayNamed(std::string& problem);

// While the application starts, Qt's platform messages are held back; a fatal one
// (the named display can't be opened) becomes one line on standard error and the
// process ends with exit code 1.
void CatchDisplayFailure();
// The application has started: held messages are written out, Qt's own handler is back.
void ReleaseDisplayFailure();
