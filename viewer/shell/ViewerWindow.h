// The viewer's one window with its OpenGL context, in a window or full screen.
#pragma once

#include <cstdint>

#include "viewer/platform/Platform.h"

// Makes the window and its context and sets up the scene. False after a failure
// it has already reported and cleaned up, a file to show that can't be shown included.
bool OpenViewerWindow(const char* title, int width, int height, int bits, bool fullscreen);
// Releases whatever is held, reporting each release that fails.
void CloseViewerWindow();
// Keeps the key table and the active flag; the close box posts the quit message.
long ViewerWindowProc(WindowHandle window, MessageKind kind, uint32_t param1, uint32_t param2);
// Fits viewport and projection to the client size (SetViewProjection), kept as the window's.
void ResizeViewport(int width, int height);
