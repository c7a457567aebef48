#include "viewer/shell/ViewerWindow.h"

#include <cstdio>
#include <string>

#include "viewer/camera/ViewProjection.h"
#include "viewer/shell/ViewerFrame.h"
#include "viewer/shell/ViewerState.h"

namespace {

void OpeningError(const char* text) {
  ShowMessageBox(text, "ERROR", MessageBoxButtons::Ok, MessageBoxIcon::Exclamation);
}

void ShutdownError(const char* text) {
  ShowMessageBox(text, "SHUTDOWN ERROR", MessageBoxButtons::Ok, MessageBoxIcon::Information);
}

// From window creation on, what was made is released before the user reads why,
// so a full-screen mode is already undone by then.
bool CloseAndFail(const char* text) {
  CloseViewerWindow();
  OpeningError(text);
  return false;
}

}  // namespace

bool OpenViewerWindow(const char* title, int width, int height, int bits, bool fullscreen) {
  viewer.fullscreen = fullscreen;

  if (!RegisterWindowClass(ViewerWindowProc)) {
    OpeningError("Failed To Register The Window Class.");
    return false;
  }
  viewer.classRegistered = true;

  if (viewer.fullscreen) {
    if (!ChangeDisplayMode(width, height, bits)) {
      MessageBoxAnswer answer = ShowMessageBox(
          "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?",
          "Kelo GL", MessageBoxButtons::YesNo, MessageBoxIcon::Exclamation);
      if (answer == MessageBoxAnswer::Yes) {
        viewer.fullscreen = false;
      } else {
        ShowMessageBox("Program Will Now Close.", "ERROR", MessageBoxButtons::Ok, MessageBoxIcon::Error);
        return false;
      }
    } else {
      ShowMouseCursor(false);
    }
  }

  // The pixel format is described once per process, from the first opening's depth.
  if (!viewer.pixelFormatFilled) {
    viewer.pixelFormat.colorBits = bits;
    viewer.pixelFormat.depthBits = 16;
    viewer.pixelFormat.doubleBuffer = true;
    viewer.pixelFormatFilled = true;
  }

  viewer.window = CreateViewerWindow(title, width, height, viewer.fullscreen, viewer.pixelFormat);
  if (!viewer.window) return CloseAndFail("Window Creation Error.");
  if (!GetDeviceContext(viewer.window)) return CloseAndFail("Can't Create A GL Device Context.");
  viewer.deviceContext = true;
  if (!ChoosePixelFormat(viewer.window, viewer.pixelFormat)) return CloseAndFail("Can't Find A Suitable PixelFormat.");
  if (!SetPixelFormat(viewer.window, viewer.pixelFormat)) return CloseAndFail("Can't Set The PixelFormat.");
  viewer.glContext = CreateGlContext(viewer.window);
  if (!viewer.glContext) return CloseAndFail("Can't Create A GL Rendering Context.");
  if (!MakeGlContextCurrent(viewer.window, viewer.glContext))
    return CloseAndFail("Can't Activate The GL Rendering Context.");

  ShowViewerWindow(viewer.window);
  ResizeViewport(width, height);  // the requested size, not a measured one
  std::string problem;
  const bool showable = SetUpScene(problem);
  // Standard error keeps what the box says, for whoever reads it after the box is gone.
  if (!problem.empty()) {
    std::fprintf(stderr, "Morvic: %s\n", problem.c_str());
    std::fflush(stderr);
  }
  if (!showable) {
    // A file that can't be shown ends the viewer: told once the window is gone,
    // instead of an empty scene that looks as if all went well. A load the user
    // left ends it without a word.
    CloseViewerWindow();
    if (!viewer.loadPoll.left && !problem.empty())
      ShowMessageBox(problem.c_str(), "Error", MessageBoxButtons::Ok, MessageBoxIcon::None);
    return false;
  }
  // Shown without a part the user must know of (a world's ground): told, then shown.
  if (!problem.empty()) ShowMessageBox(problem.c_str(), "Error", MessageBoxButtons::Ok, MessageBoxIcon::None);
  return true;
}

void CloseViewerWindow() {
  if (viewer.fullscreen) {
    RestoreDisplayMode();
    ShowMouseCursor(true);
  }
  if (viewer.glContext) {
    if (!MakeGlContextCurrent(nullptr, nullptr)) ShutdownError("Release Of DC And RC Failed.");
    if (!DeleteGlContext(viewer.glContext)) ShutdownError("Release Rendering Context Failed.");
    viewer.glContext = nullptr;
  }
  if (viewer.deviceContext) {
    if (!ReleaseDeviceContext(viewer.window)) ShutdownError("Release Device Context Failed.");
    viewer.deviceContext = false;
  }
  if (viewer.window) {
    if (!DestroyViewerWindow(viewer.window)) ShutdownError("Could Not Release hWnd.");
    viewer.window = nullptr;
    viewer.hasFocus = false;
  }
  if (viewer.classRegistered) {
    if (!UnregisterWindowClass()) ShutdownError("Could Not Unregister Class.");
    viewer.classRegistered = false;
  }
}

long ViewerWindowProc(WindowHandle window, MessageKind kind, uint32_t param1, uint32_t param2) {
  switch (kind) {
    case MessageKind::Activate:
      // Minimized means inactive; losing the focus alone does not.
      viewer.active = param1 == 0;
      return 0;
    case MessageKind::SetFocus:
      // Back from another window: the pointer starts at its rest point, so the first frame does not turn.
      viewer.hasFocus = true;
      viewer.camera.RecentreCursor();
      return 0;
    case MessageKind::KillFocus:
      // The pointer is the other window's now.
      viewer.hasFocus = false;
      return 0;
    case MessageKind::SysCommand:
      if (param1 == SysCommand::ScreenSave || param1 == SysCommand::MonitorPower) return 0;
      return DefaultWindowProcedure(window, kind, param1, param2);
    case MessageKind::Close:
      PostQuit(0);
      return 0;
    case MessageKind::KeyDown:
      viewer.keys[param1 & 0xFF] = true;
      if (IsLoopKey(static_cast<int>(param1 & 0xFF))) NoteKeyDown(viewer.keyTaps, static_cast<int>(param1));
      return 0;
    case MessageKind::KeyUp:
      viewer.keys[param1 & 0xFF] = false;
      NoteKeyUp(viewer.keyTaps, static_cast<int>(param1));
      return 0;
    case MessageKind::Size:
      ResizeViewport(static_cast<int>(param1 & 0xFFFF), static_cast<int>(param2 & 0xFFFF));
      return 0;
    default:
      return DefaultWindowProcedure(window, kind, param1, param2);
  }
}

void ResizeViewport(int width, int height) {
  if (height == 0) height = 1;
  viewer.clientWidth = width;
  viewer.clientHeight = height;
  SetViewProjection(width, height);
}
