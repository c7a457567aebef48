#include "viewer/platform/fake/FakePlatform.h"

struct PlatformWindow {
  int id;
};
struct PlatformGlContext {
  int id;
};

namespace {

struct FakeHandles {
  PlatformWindow window{1};
  PlatformGlContext context{1};
  WindowProcedure procedure = nullptr;
  std::deque<WindowMessage> posted;
};

FakeHandles& Handles() {
  static FakeHandles handles;
  return handles;
}

bool Step(const char* name) {
  Fake().calls.push_back(name);
  return Fake().failing.count(name) == 0;
}

}  // namespace

FakePlatform& Fake() {
  static FakePlatform fake;
  return fake;
}

void ResetFake() {
  Fake() = FakePlatform();
  Handles().posted.clear();
  Handles().procedure = nullptr;
}

void FakeKey(int virtualKey, bool down) {
  WindowMessage message;
  message.window = &Handles().window;
  message.kind = down ? MessageKind::KeyDown : MessageKind::KeyUp;
  message.param1 = static_cast<uint32_t>(virtualKey);
  Fake().queue.push_back(message);
}

void FakeFocus(bool gained) {
  WindowMessage message;
  message.window = &Handles().window;
  message.kind = gained ? MessageKind::SetFocus : MessageKind::KillFocus;
  Fake().queue.push_back(message);
}

bool OpenDisplay(std::string& problem) {
  Fake().calls.push_back("OpenDisplay");
  problem = Fake().displayProblem;
  return problem.empty();
}

bool RegisterWindowClass(WindowProcedure procedure) {
  if (!Step("RegisterWindowClass")) return false;
  Handles().procedure = procedure;
  return true;
}

bool UnregisterWindowClass() { return Step("UnregisterWindowClass"); }

bool ChangeDisplayMode(int, int, int) { return Step("ChangeDisplayMode") && !Fake().displayModeRefused; }

void RestoreDisplayMode() { Step("RestoreDisplayMode"); }

void ShowMouseCursor(bool show) {
  Step(show ? "ShowCursor" : "HideCursor");
  Fake().cursorShown = show;
}

WindowHandle CreateViewerWindow(const char* title, int clientWidth, int clientHeight, bool fullscreen,
                                const PixelFormatRequest&) {
  if (!Step("CreateViewerWindow")) return nullptr;
  Fake().windows.push_back({title, clientWidth, clientHeight, fullscreen});
  Fake().titles.push_back(title);
  Fake().windowOpen = true;
  if (Fake().onWindowCreated) Fake().onWindowCreated();
  return &Handles().window;
}

bool DestroyViewerWindow(WindowHandle) {
  Fake().windowOpen = false;
  return Step("DestroyViewerWindow");
}

bool GetDeviceContext(WindowHandle) { return Step("GetDeviceContext"); }
bool ReleaseDeviceContext(WindowHandle) { return Step("ReleaseDeviceContext"); }
bool ChoosePixelFormat(WindowHandle, const PixelFormatRequest&) { return Step("ChoosePixelFormat"); }
bool SetPixelFormat(WindowHandle, const PixelFormatRequest&) { return Step("SetPixelFormat"); }

GlContextHandle CreateGlContext(WindowHandle) {
  return Step("CreateGlContext") ? &Handles().context : nullptr;
}

bool MakeGlContextCurrent(WindowHandle, GlContextHandle context) {
  return Step(context ? "MakeGlContextCurrent" : "MakeNoGlContextCurrent");
}

bool DeleteGlContext(GlContextHandle) { return Step("DeleteGlContext"); }
void ShowViewerWindow(WindowHandle window) {
  Step("ShowViewerWindow");
  // Sent, not queued: the procedure hears of the focus before the call returns.
  if (Fake().focusOnShow && Handles().procedure) Handles().procedure(window, MessageKind::SetFocus, 0, 0);
}
void SwapWindowBuffers(WindowHandle) { ++Fake().swaps; }

// The scripted platform has no GL context: nothing past 1.1 is there.
void* GlProcedure(const char*) { return nullptr; }
void SetWindowTitle(WindowHandle window, const char* title) {
  if (window) Fake().titles.push_back(title);
}

bool PeekWindowMessage(WindowMessage& message) {
  FakePlatform& fake = Fake();
  if (!Handles().posted.empty()) {
    message = Handles().posted.front();
    Handles().posted.pop_front();
    return true;
  }
  if (fake.queue.empty()) {
    int pass = fake.idlePasses++;
    if (fake.onIdle) fake.onIdle(pass);
    // Messages the hook queued wait for the next pass, like messages arriving while a frame draws.
    return false;
  }
  message = fake.queue.front();
  fake.queue.pop_front();
  return true;
}

long DispatchWindowMessage(const WindowMessage& message) {
  if (!Handles().procedure) return 0;
  return Handles().procedure(message.window, message.kind, message.param1, message.param2);
}

long DefaultWindowProcedure(WindowHandle, MessageKind, uint32_t, uint32_t) { return 0; }

void PostQuit(int exitCode) {
  WindowMessage quit;
  quit.kind = MessageKind::Quit;
  quit.param1 = static_cast<uint32_t>(exitCode);
  Handles().posted.push_back(quit);
}

bool GetCursorPosition(int& x, int& y) {
  x = Fake().cursorX;
  y = Fake().cursorY;
  return true;
}

void SetCursorPosition(int x, int y) {
  Fake().cursorX = x;
  Fake().cursorY = y;
  Fake().cursorMoves.emplace_back(x, y);
}

bool IsKeyDown(int virtualKey) { return Fake().keysDown.count(virtualKey) != 0; }

uint32_t Milliseconds() {
  const uint32_t now = Fake().milliseconds;
  Fake().milliseconds += Fake().millisecondsPerReading;
  return now;
}

uint64_t PhysicalMemoryBytes() { return Fake().physicalMemory; }

MessageBoxAnswer ShowMessageBox(const char* text, const char* caption, MessageBoxButtons buttons,
                                MessageBoxIcon icon) {
  Fake().messageBoxes.push_back({text, caption, buttons, icon});
  if (buttons == MessageBoxButtons::Ok) return MessageBoxAnswer::Ok;
  if (Fake().answers.empty()) return MessageBoxAnswer::No;
  MessageBoxAnswer answer = Fake().answers.front();
  Fake().answers.pop_front();
  return answer;
}
