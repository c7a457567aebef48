// The Windows backend: Win32 windows and messages, WGL for the GL context, the
// multimedia timer. Windows keeps the window procedure, the message queue and
// the display mode itself; this file keeps only what the seam's handles stand for.
#include <windows.h>
#include <mmsystem.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/files/WideText.h"
#include "viewer/platform/Platform.h"

struct PlatformWindow {
  HWND hwnd = nullptr;
  HDC dc = nullptr;
  int pixelFormat = 0;  // what ChoosePixelFormat picked for the request
};

namespace {

constexpr wchar_t ClassName[] = L"OpenGL";

// A message the procedure is handling now, for DefaultWindowProcedure to hand on.
struct RawMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct Win32Backend {
  WindowProcedure procedure = nullptr;
  std::unique_ptr<PlatformWindow> window;  // the one window, while it exists
  MSG peeked{};                            // the message PeekWindowMessage took last
  bool peekedPending = false;
  std::vector<RawMessage> handling;  // procedures nest: a window call inside one sends more
};

Win32Backend& Backend() {
  static Win32Backend backend;
  return backend;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

PIXELFORMATDESCRIPTOR Describe(const PixelFormatRequest& format) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (format.doubleBuffer ? PFD_DOUBLEBUFFER : 0);
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = static_cast<BYTE>(format.colorBits);
  pfd.cDepthBits = static_cast<BYTE>(format.depthBits);
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

void TranslateKind(UINT message, WPARAM wParam, LPARAM lParam, WindowMessage& out) {
  switch (message) {
    case WM_ACTIVATE:
      out.kind = MessageKind::Activate;
      out.param1 = HIWORD(wParam);  // nonzero while minimized
      break;
    case WM_SETFOCUS:
      out.kind = MessageKind::SetFocus;
      break;
    case WM_KILLFOCUS:
      out.kind = MessageKind::KillFocus;
      break;
    case WM_SYSCOMMAND:
      out.kind = MessageKind::SysCommand;
      out.param1 = static_cast<uint32_t>(wParam);
      break;
    case WM_CLOSE:
      out.kind = MessageKind::Close;
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      out.kind = message == WM_KEYDOWN     ? MessageKind::KeyDown
                 : message == WM_KEYUP     ? MessageKind::KeyUp
                 : message == WM_SYSKEYDOWN ? MessageKind::SysKeyDown
                                            : MessageKind::SysKeyUp;
      out.param1 = static_cast<uint32_t>(wParam);
      break;
    case WM_SIZE:
      out.kind = MessageKind::Size;
      out.param1 = LOWORD(lParam);
      out.param2 = HIWORD(lParam);
      break;
    default:
      out.kind = MessageKind::Other;
      break;
  }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Backend& backend = Backend();
  PlatformWindow* window = backend.window.get();
  if (window && !window->hwnd) window->hwnd = hwnd;  // messages sent while CreateWindowEx runs
  if (!backend.procedure || !window || window->hwnd != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  WindowMessage translated;
  translated.window = window;
  TranslateKind(message, wParam, lParam, translated);
  backend.handling.push_back({hwnd, message, wParam, lParam});
  long result = backend.procedure(window, translated.kind, translated.param1, translated.param2);
  backend.handling.pop_back();
  return result;
}

UINT MessageBoxFlags(MessageBoxButtons buttons, MessageBoxIcon icon) {
  UINT flags = buttons == MessageBoxButtons::YesNo ? MB_YESNO : MB_OK;
  if (icon == MessageBoxIcon::Exclamation) flags |= MB_ICONEXCLAMATION;
  else if (icon == MessageBoxIcon::Error) flags |= MB_ICONERROR;
  else if (icon == MessageBoxIcon::Information) flags |= MB_ICONINFORMATION;
  return flags;
}

}  // namespace

bool OpenDisplay(std::string&) {
  // A Windows session always has its desktop.
  return true;
}

bool RegisterWindowClass(WindowProcedure procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = Instance();
  windowClass.hIcon = LoadIconW(nullptr, IDI_WINLOGO);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = ClassName;
  if (!RegisterClassExW(&windowClass)) return false;
  Backend().procedure = procedure;
  return true;
}

bool UnregisterWindowClass() {
  Backend().procedure = nullptr;
  return UnregisterClassW(ClassName, Instance()) != 0;
}

bool ChangeDisplayMode(int width, int height, int bits) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  mode.dmBitsPerPel = static_cast<DWORD>(bits);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
  return ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

void RestoreDisplayMode() { ChangeDisplaySettingsW(nullptr, 0); }

void ShowMouseCursor(bool show) { ShowCursor(show ? TRUE : FALSE); }

WindowHandle CreateViewerWindow(const char* title, int clientWidth, int clientHeight, bool fullscreen,
                                const PixelFormatRequest&) {
  const DWORD exStyle = fullscreen ? WS_EX_APPWINDOW : WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
  const DWORD style = fullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);

  Win32Backend& backend = Backend();
  backend.window = std::make_unique<PlatformWindow>();
  HWND hwnd = CreateWindowExW(exStyle, ClassName, WideFromUtf8(title).c_str(), style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                              0, 0, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, Instance(),
                              nullptr);
  if (!hwnd) {
    backend.window.reset();
    return nullptr;
  }
  backend.window->hwnd = hwnd;
  return backend.window.get();
}

bool DestroyViewerWindow(WindowHandle window) {
  Win32Backend& backend = Backend();
  if (!window || window != backend.window.get()) return false;
  bool destroyed = DestroyWindow(window->hwnd) != 0;
  backend.window.reset();
  return destroyed;
}

bool GetDeviceContext(WindowHandle window) {
  if (!window) return false;
  window->dc = GetDC(window->hwnd);
  return window->dc != nullptr;
}

bool ReleaseDeviceContext(WindowHandle window) {
  if (!window || !window->dc) return false;
  bool released = ReleaseDC(window->hwnd, window->dc) != 0;
  window->dc = nullptr;
  return released;
}

bool ChoosePixelFormat(WindowHandle window, const PixelFormatRequest& format) {
  if (!window || !window->dc) return false;
  PIXELFORMATDESCRIPTOR pfd = Describe(format);
  window->pixelFormat = ::ChoosePixelFormat(window->dc, &pfd);
  return window->pixelFormat != 0;
}

bool SetPixelFormat(WindowHandle window, const PixelFormatRequest& format) {
  if (!window || !window->dc || window->pixelFormat == 0) return false;
  PIXELFORMATDESCRIPTOR pfd = Describe(format);
  return ::SetPixelFormat(window->dc, window->pixelFormat, &pfd) != 0;
}

GlContextHandle CreateGlContext(WindowHandle window) {
  if (!window || !window->dc) return nullptr;
  return reinterpret_cast<GlContextHandle>(wglCreateContext(window->dc));
}

bool MakeGlContextCurrent(WindowHandle window, GlContextHandle context) {
  HDC dc = window ? window->dc : nullptr;
  return wglMakeCurrent(dc, reinterpret_cast<HGLRC>(context)) != 0;
}

bool DeleteGlContext(GlContextHandle context) { return wglDeleteContext(reinterpret_cast<HGLRC>(context)) != 0; }

void ShowViewerWindow(WindowHandle window) {
  if (!window) return;
  ShowWindow(window->hwnd, SW_SHOW);
  SetForegroundWindow(window->hwnd);
  SetFocus(window->hwnd);
}

void SwapWindowBuffers(WindowHandle window) {
  if (window && window->dc) SwapBuffers(window->dc);
}

void* GlProcedure(const char* name) {
  PROC procedure = wglGetProcAddress(name);
  // Some drivers answer 1, 2, 3 or -1 for "none"; OpenGL 1.1 itself comes from opengl32.
  const intptr_t value = reinterpret_cast<intptr_t>(procedure);
  if (value == 0 || value == 1 || value == 2 || value == 3 || value == -1) {
    HMODULE opengl = GetModuleHandleW(L"opengl32.dll");
    procedure = opengl ? GetProcAddress(opengl, name) : nullptr;
  }
  return reinterpret_cast<void*>(procedure);
}

void SetWindowTitle(WindowHandle window, const char* title) {
  if (window) SetWindowTextW(window->hwnd, WideFromUtf8(title).c_str());
}

bool PeekWindowMessage(WindowMessage& message) {
  Win32Backend& backend = Backend();
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  message = WindowMessage{};
  message.window = backend.window && backend.window->hwnd == msg.hwnd ? backend.window.get() : nullptr;
  if (msg.message == WM_QUIT) {
    message.kind = MessageKind::Quit;
    message.param1 = static_cast<uint32_t>(msg.wParam);
    return true;
  }
  TranslateKind(msg.message, msg.wParam, msg.lParam, message);
  backend.peeked = msg;
  backend.peekedPending = true;
  return true;
}

long DispatchWindowMessage(const WindowMessage&) {
  Win32Backend& backend = Backend();
  if (!backend.peekedPending) return 0;
  backend.peekedPending = false;
  MSG msg = backend.peeked;
  TranslateMessage(&msg);
  return static_cast<long>(DispatchMessageW(&msg));
}

long DefaultWindowProcedure(WindowHandle window, MessageKind, uint32_t, uint32_t) {
  Win32Backend& backend = Backend();
  if (backend.handling.empty()) return 0;
  const RawMessage& raw = backend.handling.back();
  if (window && window->hwnd != raw.hwnd) return 0;
  return static_cast<long>(DefWindowProcW(raw.hwnd, raw.message, raw.wParam, raw.lParam));
}

void PostQuit(int exitCode) { PostQuitMessage(exitCode); }

bool GetCursorPosition(int& x, int& y) {
  POINT point;
  if (!GetCursorPos(&point)) return false;
  x = point.x;
  y = point.y;
  return true;
}

void SetCursorPosition(int x, int y) { SetCursorPos(x, y); }

bool IsKeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

uint32_t Milliseconds() {
  // The multimedia timer counts from the system's start; counted from the first
  // call instead, the camera's float seconds keep their precision.
  static const DWORD start = timeGetTime();
  return timeGetTime() - start;
}

uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? static_cast<uint64_t>(status.ullTotalPhys) : 0;
}

MessageBoxAnswer ShowMessageBox(const char* text, const char* caption, MessageBoxButtons buttons,
                                MessageBoxIcon icon) {
  int answer = MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                           MessageBoxFlags(buttons, icon));
  if (buttons == MessageBoxButtons::Ok) return MessageBoxAnswer::Ok;
  return answer == IDYES ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}
