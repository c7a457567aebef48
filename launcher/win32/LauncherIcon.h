// The launcher's window icon, drawn at start rather than kept as a resource.
#pragma once

#include "launcher/win32/GdiHandles.h"

// A tilted green ground tile with a small brown house on it, size x size
// pixels; the window uses 32 (big) and 16 (small). Null when GDI refuses.
IconHandle DrawLauncherIcon(int size);
