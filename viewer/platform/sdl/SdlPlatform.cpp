// The real backend: SDL2 windows with Mesa's OpenGL.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "viewer/platform/Platform.h"
#include "viewer/platform/sdl/SdlKeys.h"

struct PlatformWindow {
  SDL_Window* sdl = nullptr;
};

namespace {

// What Win32 would keep for us: the window procedure, posted messages and the mode asked for.
struct SdlBackend {
  bool videoReady = false;
  WindowProcedure procedure = nullptr;
  std::deque<WindowMessage> posted;
  bool modePending = false;
  SDL_DisplayMode mode{};
  std::unique_ptr<PlatformWindow> window;  // the one window, while it exists
};

SdlBackend& Backend() {
  static SdlBackend backend;
  return backend;
}

bool StartVideo() {
  SdlBackend& backend = Backend();
  if (backend.videoReady) return true;
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  // Messages are polled one at a time; SDL must not turn Ctrl+C into a quit of its own making.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  backend.videoReady = true;
  return true;
}

bool EnsureVideo() {
  if (StartVideo()) return true;
  std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
  return false;
}

const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool Translate(const SDL_Event& event, WindowMessage& message) {
  PlatformWindow* window = Backend().window.get();
  message.window = window;
  switch (event.type) {
    case SDL_QUIT:
      message.kind = MessageKind::Close;
      return true;
    case SDL_WINDOWEVENT: {
      bool minimized = window && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED);
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          message.kind = MessageKind::Close;
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          message.kind = MessageKind::Activate;
          message.param1 = 1;
          return true;
        case SDL_WINDOWEVENT_RESTORED:
          message.kind = MessageKind::Activate;
          message.param1 = minimized ? 1 : 0;
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          // Windows sends both: the focus message, and the activation with the minimized state.
          message.kind = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? MessageKind::SetFocus
                                                                             : MessageKind::KillFocus;
          WindowMessage activate;
          activate.window = window;
          activate.kind = MessageKind::Activate;
          activate.param1 = minimized ? 1 : 0;
          Backend().posted.push_back(activate);
          return true;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          message.kind = MessageKind::Size;
          message.param1 = static_cast<uint32_t>(event.window.data1);
          message.param2 = static_cast<uint32_t>(event.window.data2);
          return true;
        default:
          return false;
      }
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int virtualKey = VirtualKeyFromSdl(event.key.keysym.sym);
      if (virtualKey == 0) return false;
      bool down = event.type == SDL_KEYDOWN;
      // Alt combinations and F10 are system keys, as on Windows.
      bool system = (event.key.keysym.mod & KMOD_ALT) || virtualKey == Vk::F10 || virtualKey == Vk::Menu;
      if (system) message.kind = down ? MessageKind::SysKeyDown : MessageKind::SysKeyUp;
      else message.kind = down ? MessageKind::KeyDown : MessageKind::KeyUp;
      message.param1 = static_cast<uint32_t>(virtualKey);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool OpenDisplay(std::string& problem) {
  // A driver named in SDL_VIDEODRIVER is what the caller wants, offscreen included
  // (the GL tests and the benchmarks); otherwise SDL would quietly fall back to
  // offscreen when no display can be reached, and draw where nobody sees it.
  const bool driverAsked = Environment("SDL_VIDEODRIVER") != nullptr;
  const char* x11 = Environment("DISPLAY");
  const char* wayland = Environment("WAYLAND_DISPLAY");
  if (!driverAsked && !x11 && !wayland) {
    problem = "no display: DISPLAY is not set";
    return false;
  }
  // An X display alone: only X is tried, so a failure is named as such and no
  // other driver (nor the Wayland client library) speaks up first.
  if (!driverAsked && !wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (!StartVideo()) {
    if (!driverAsked && !wayland) problem = std::string("cannot open the display ") + x11;
    else problem = std::string("cannot open the display: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (!driverAsked && invisible) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Backend().videoReady = false;
    problem = std::string("cannot open the display ") + (x11 ? x11 : wayland);
    return false;
  }
  return true;
}

bool RegisterWindowClass(WindowProcedure procedure) {
  if (!EnsureVideo()) return false;
  Backend().procedure = procedure;
  return true;
}

bool UnregisterWindowClass() {
  Backend().procedure = nullptr;
  return true;
}

bool ChangeDisplayMode(int width, int height, int bits) {
  if (!EnsureVideo()) return false;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    // A 32-bit Windows mode is 8 bits per channel stored in four bytes.
    bool depthMatches = static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits ||
                        static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8 == bits;
    if (mode.w == width && mode.h == height && depthMatches) {
      Backend().mode = mode;
      Backend().modePending = true;
      return true;
    }
  }
  return false;
}

void RestoreDisplayMode() {
  // SDL puts the desktop mode back when the full-screen window goes.
  Backend().modePending = false;
}

void ShowMouseCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

WindowHandle CreateViewerWindow(const char* title, int clientWidth, int clientHeight, bool fullscreen,
                                const PixelFormatRequest& format) {
  if (!EnsureVideo()) return nullptr;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.colorBits >= 24 ? 8 : 5);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.colorBits >= 24 ? 8 : 5);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.colorBits >= 24 ? 8 : 5);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format.doubleBuffer ? 1 : 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
  SDL_Window* sdl = SDL_CreateWindow(title, 0, 0, clientWidth, clientHeight, flags);
  if (!sdl) {
    std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
    return nullptr;
  }
  if (fullscreen && Backend().modePending) SDL_SetWindowDisplayMode(sdl, &Backend().mode);
  SDL_DisableScreenSaver();
  Backend().window = std::make_unique<PlatformWindow>(PlatformWindow{sdl});
  return Backend().window.get();
}

bool DestroyViewerWindow(WindowHandle window) {
  if (!window || window != Backend().window.get()) return false;
  SDL_DestroyWindow(window->sdl);
  Backend().window.reset();
  SDL_EnableScreenSaver();
  // Events of the old window must not reach the next one.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  return true;
}

bool GetDeviceContext(WindowHandle window) { return window != nullptr; }
bool ReleaseDeviceContext(WindowHandle window) { return window != nullptr; }
bool ChoosePixelFormat(WindowHandle window, const PixelFormatRequest&) { return window != nullptr; }
bool SetPixelFormat(WindowHandle window, const PixelFormatRequest&) { return window != nullptr; }

GlContextHandle CreateGlContext(WindowHandle window) {
  SDL_GLContext context = SDL_GL_CreateContext(window->sdl);
  if (!context) std::fprintf(stderr, "SDL GL context: %s\n", SDL_GetError());
  return static_cast<GlContextHandle>(context);
}

bool MakeGlContextCurrent(WindowHandle window, GlContextHandle context) {
  if (SDL_GL_MakeCurrent(window ? window->sdl : nullptr, static_cast<SDL_GLContext>(context)) != 0) return false;
  if (context) SDL_GL_SetSwapInterval(0);  // frames as fast as they come
  return true;
}

bool DeleteGlContext(GlContextHandle context) {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
  return true;
}

void ShowViewerWindow(WindowHandle window) {
  SDL_ShowWindow(window->sdl);
  SDL_RaiseWindow(window->sdl);
}

void SwapWindowBuffers(WindowHandle window) {
  if (window) SDL_GL_SwapWindow(window->sdl);
}

void* GlProcedure(const char* name) { return SDL_GL_GetProcAddress(name); }

void SetWindowTitle(WindowHandle window, const char* title) {
  if (window) SDL_SetWindowTitle(window->sdl, title);
}

bool PeekWindowMessage(WindowMessage& message) {
  SdlBackend& backend = Backend();
  if (!backend.posted.empty()) {
    message = backend.posted.front();
    backend.posted.pop_front();
    return true;
  }
  if (!backend.videoReady) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    message = WindowMessage{};
    if (Translate(event, message)) return true;
  }
  return false;
}

long DispatchWindowMessage(const WindowMessage& message) {
  WindowProcedure procedure = Backend().procedure;
  if (!procedure) return 0;
  return procedure(message.window, message.kind, message.param1, message.param2);
}

long DefaultWindowProcedure(WindowHandle, MessageKind, uint32_t, uint32_t) { return 0; }

void PostQuit(int exitCode) {
  WindowMessage quit;
  quit.kind = MessageKind::Quit;
  quit.param1 = static_cast<uint32_t>(exitCode);
  Backend().posted.push_back(quit);
}

bool GetCursorPosition(int& x, int& y) {
  if (!EnsureVideo()) return false;
  // SDL's global state is cached on X11 and misses pointer moves it didn't see as
  // raw input; while the pointer is over our window its own state is always fresh.
  PlatformWindow* window = Backend().window.get();
  if (window && SDL_GetMouseFocus() == window->sdl) {
    SDL_PumpEvents();
    int windowX = 0, windowY = 0;
    SDL_GetMouseState(&x, &y);
    SDL_GetWindowPosition(window->sdl, &windowX, &windowY);
    x += windowX;
    y += windowY;
    return true;
  }
  SDL_GetGlobalMouseState(&x, &y);
  return true;
}

void SetCursorPosition(int x, int y) {
  if (EnsureVideo()) SDL_WarpMouseGlobal(x, y);
}

bool IsKeyDown(int virtualKey) {
  SDL_Scancode scancode = ScancodeFromVirtualKey(virtualKey);
  if (scancode == SDL_SCANCODE_UNKNOWN) return false;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return scancode < count && state[scancode] != 0;
}

uint32_t Milliseconds() {
  // Counted from the first call, so the camera's float seconds keep their precision.
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

uint64_t PhysicalMemoryBytes() {
  const int mebibytes = SDL_GetSystemRAM();
  return mebibytes > 0 ? static_cast<uint64_t>(mebibytes) << 20 : 0;
}

MessageBoxAnswer ShowMessageBox(const char* text, const char* caption, MessageBoxButtons buttons,
                                MessageBoxIcon icon) {
  Uint32 flags = 0;
  if (icon == MessageBoxIcon::Exclamation) flags = SDL_MESSAGEBOX_WARNING;
  else if (icon == MessageBoxIcon::Error) flags = SDL_MESSAGEBOX_ERROR;
  else if (icon == MessageBoxIcon::Information) flags = SDL_MESSAGEBOX_INFORMATION;

  const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
  const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"},
                                            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"}};
  SDL_MessageBoxData data{};
  data.flags = flags;
  data.window = nullptr;  // no owner
  data.title = caption;
  data.message = text;
  if (buttons == MessageBoxButtons::Ok) {
    data.numbuttons = 1;
    data.buttons = ok;
  } else {
    data.numbuttons = 2;
    data.buttons = yesNo;
  }
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    // No display to show it on: say it where someone may read it.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    pressed = -1;
  }
  if (buttons == MessageBoxButtons::Ok) return MessageBoxAnswer::Ok;
  return pressed == 1 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}
