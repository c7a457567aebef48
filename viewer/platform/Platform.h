// The viewer's platform seam: window and GL context, messages, keys, cursor,
// clock and message boxes. Two backends implement it: platform/sdl (the real
// one, SDL2 with Mesa's OpenGL) and platform/fake (scripted, for tests). Nothing
// above this folder includes SDL.
#pragma once

#include <cstdint>
#include <string>

struct PlatformWindow;
struct PlatformGlContext;
using WindowHandle = PlatformWindow*;
using GlContextHandle = PlatformGlContext*;

// Windows virtual-key codes; the key table and the camera speak these.
namespace Vk {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12;
constexpr int Escape = 0x1B, Space = 0x20;
constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr int Home = 0x24;
constexpr int Add = 0x6B, Subtract = 0x6D;  // keypad plus and minus
constexpr int F1 = 0x70, F2 = 0x71, F3 = 0x72, F4 = 0x73, F5 = 0x74, F6 = 0x75;
constexpr int F7 = 0x76, F8 = 0x77, F9 = 0x78, F10 = 0x79, F12 = 0x7B;
constexpr int OemPlus = 0xBB, OemMinus = 0xBD;  // the main keyboard's = (+) and - keys
}  // namespace Vk

// System commands that reach the window procedure.
namespace SysCommand {
constexpr uint32_t ScreenSave = 0xF140, MonitorPower = 0xF170;
}

enum class MessageKind {
  Quit,        // param1: exit code
  Activate,    // param1: nonzero when the window is minimized
  SetFocus,    // the window got the keyboard focus
  KillFocus,   // the window lost it (another window has it now)
  SysCommand,  // param1: the command
  Close,       // the close box
  KeyDown,     // param1: virtual-key code
  KeyUp,       // param1: virtual-key code
  SysKeyDown,  // Alt combinations and F10: never reach the key table
  SysKeyUp,
  Size,        // param1: client width, param2: client height
  Other,
};

struct WindowMessage {
  WindowHandle window = nullptr;
  MessageKind kind = MessageKind::Other;
  uint32_t param1 = 0;
  uint32_t param2 = 0;
};

using WindowProcedure = long (*)(WindowHandle window, MessageKind kind, uint32_t param1, uint32_t param2);

// What the GL context is asked for. Filled once per process by the shell.
struct PixelFormatRequest {
  int colorBits = 32;
  int depthBits = 16;
  bool doubleBuffer = true;
};

enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxIcon { None, Exclamation, Error, Information };
enum class MessageBoxAnswer { Ok, Yes, No };

// --- the display ----------------------------------------------------------------

// Connects to the window system before anything else happens. False, with the
// reason in problem, when there is no display a window could be seen on: then the
// viewer ends at once instead of drawing where nobody looks.
bool OpenDisplay(std::string& problem);

// For the tools that draw only off screen (the SDL backend alone has it: they are
// Linux programs). Starts the window system once with the driver SDL_VIDEODRIVER
// names when that one makes OpenGL contexts here, else with SDL's offscreen
// driver, which needs no display. driver gets the one started; refused, why the
// named one was passed over (empty when none was named or it was taken). False,
// with the reason in problem, when not even the offscreen driver makes a context.
bool OpenOffscreenDisplay(std::string& driver, std::string& refused, std::string& problem);

// --- window class, display mode, window and GL context ----------------------

// Prepares the window system and remembers the procedure messages go to.
bool RegisterWindowClass(WindowProcedure procedure);
bool UnregisterWindowClass();
// Switches the screen to width x height at bits per pixel; false when refused.
bool ChangeDisplayMode(int width, int height, int bits);
// Puts the desktop's own mode back.
void RestoreDisplayMode();
void ShowMouseCursor(bool show);
// A window at screen position (0, 0) whose client area is clientWidth x clientHeight,
// or a borderless full-screen one; the GL pixel format is fixed at creation.
WindowHandle CreateViewerWindow(const char* title, int clientWidth, int clientHeight, bool fullscreen,
                                const PixelFormatRequest& format);
bool DestroyViewerWindow(WindowHandle window);
// Device context and pixel format: steps of their own on Win32, no more than checks here.
bool GetDeviceContext(WindowHandle window);
bool ReleaseDeviceContext(WindowHandle window);
bool ChoosePixelFormat(WindowHandle window, const PixelFormatRequest& format);
bool SetPixelFormat(WindowHandle window, const PixelFormatRequest& format);
GlContextHandle CreateGlContext(WindowHandle window);
bool MakeGlContextCurrent(WindowHandle window, GlContextHandle context);  // null: none current
bool DeleteGlContext(GlContextHandle context);
// Shows the window, raises it and gives it the keyboard focus.
void ShowViewerWindow(WindowHandle window);
void SwapWindowBuffers(WindowHandle window);
// A GL entry point of the current context by name (past 1.1 these are the
// context's own on Windows), or null when it has none.
void* GlProcedure(const char* name);
void SetWindowTitle(WindowHandle window, const char* title);

// --- messages ---------------------------------------------------------------

// Takes one waiting message off the queue; false when none is waiting.
bool PeekWindowMessage(WindowMessage& message);
// Hands a message to the registered window procedure.
long DispatchWindowMessage(const WindowMessage& message);
// What a procedure returns for messages it leaves alone.
long DefaultWindowProcedure(WindowHandle window, MessageKind kind, uint32_t param1, uint32_t param2);
void PostQuit(int exitCode);

// --- input, clock, message boxes ---------------------------------------------

// Cursor position in screen coordinates.
bool GetCursorPosition(int& x, int& y);
void SetCursorPosition(int x, int y);
// Whether a key is held right now (virtual-key code), independent of messages.
bool IsKeyDown(int virtualKey);
// Milliseconds since some fixed moment; wraps like a 32-bit counter.
uint32_t Milliseconds();
// The machine's memory in bytes; 0 when the system does not say.
uint64_t PhysicalMemoryBytes();
// A message box with no owner window; blocks until answered.
MessageBoxAnswer ShowMessageBox(const char* text, const char* caption, MessageBoxButtons buttons,
                                MessageBoxIcon icon);

// --- process ------------------------------------------------------------------

// The process's current directory, without a final separator: the game-data
// library's, since relative game paths start there too.
#include "gamedata/files/CurrentDirectory.h"
