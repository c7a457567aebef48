// End-to-end harness: a private Xvfb per test, the real viewer programs started
// in it, and what a user sees: window titles, client sizes, message boxes,
// screenshots, keys and the cursor.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// An Xvfb of its own (800 x 600 x 24, like the screen the viewer is tested on), stopped on destruction.
class XServer {
 public:
  explicit XServer(int width = 800, int height = 600);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Ready() const { return connection != nullptr; }
  const std::string& DisplayName() const { return displayName; }
  ::Display* Connection() const { return connection; }

  // Top-level windows whose title (_NET_WM_NAME or WM_NAME) equals title; waits up to timeoutMs.
  Window FindWindow(const std::string& title, int timeoutMs = 10000) const;
  // The same for a title that wanted accepts (one that changes as a program goes on).
  Window FindWindowTitled(const std::function<bool(const std::string& title)>& wanted, int timeoutMs = 10000) const;
  // The title of a window ("" when it has none or is gone).
  std::string Title(Window window) const;
  // Waits until some top-level window carries exactly this title.
  bool WaitForTitle(const std::string& title, int timeoutMs = 20000) const;
  // Every top-level window title right now.
  std::vector<std::string> Titles() const;
  bool ClientSize(Window window, int& width, int& height) const;
  bool WindowPosition(Window window, int& x, int& y) const;

  // Keys by X keysym name ("Escape", "F1", "w", "KP_Add", "Return"), through XTEST.
  void KeyDown(const std::string& keysym) const;
  void KeyUp(const std::string& keysym) const;
  void TapKey(const std::string& keysym) const;
  // Press and release sent together, with no time between them: the shortest tap there is.
  void TapKeyBackToBack(const std::string& keysym) const;
  // Types printable ASCII text key by key, with Shift where the keyboard needs it.
  void TypeText(const std::string& text) const;
  // Gives a window the keyboard focus (the message box, for example).
  void Focus(Window window) const;
  // Asks a window to close, as its close box does (WM_DELETE_WINDOW).
  void CloseWindow(Window window) const;

  void MoveCursor(int x, int y) const;
  // Moves the pointer to (x, y) on the screen and clicks the left button, twice for a double-click.
  void Click(int x, int y, int clicks = 1) const;
  void CursorPosition(int& x, int& y) const;

  // The whole screen as RGB bytes, top row first.
  std::vector<uint8_t> Screenshot() const;
  // Waiting for a picture is ExpectPictureNear's (PictureNear.h).
  // Saves RGB bytes as a PNG through ImageMagick (for the docs and for looking at failures).
  static bool SavePng(const std::vector<uint8_t>& rgb, int width, int height, const std::string& path);
  // RGB bytes of a PNG file, top row first; empty when it can't be read or isn't width x height.
  static std::vector<uint8_t> LoadPng(const std::string& path, int width, int height);

  int Width() const { return width; }
  int Height() const { return height; }

 private:
  int width, height;
  pid_t serverPid = -1;
  std::string displayName;
  ::Display* connection = nullptr;
};

// A program started in the server's display with a working directory of its own.
class Process {
 public:
  Process(const XServer& server, const std::string& program, const std::string& workingDirectory,
          const std::vector<std::string>& extraEnvironment = {}, const std::vector<std::string>& arguments = {});
  // Exactly this environment (no display unless it names one), with standard error
  // kept apart from standard output.
  Process(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingDirectory,
          const std::vector<std::string>& environment);
  ~Process();  // kills the program if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return pid > 0; }
  pid_t Id() const { return pid; }
  // Waits for the end; false on timeout. exitCode gets the code (or 128 + signal).
  bool Wait(int timeoutMs, int& exitCode);
  bool Running();
  // Everything the program wrote to standard output and standard error so far (after Wait: all of it).
  std::string Output() const;
  // What went to standard error alone, for a process started with an environment of its own.
  std::string ErrorOutput() const;
  // The most memory the program has had resident so far, in KiB (VmHWM while it
  // runs, its resource usage once it has ended); 0 when not known.
  long PeakResidentKiB() const;

 private:
  void Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& workingDirectory, std::vector<std::string> environment, bool separateErrors);

  // Reaps the program when it has ended, keeping its peak; true when it had.
  bool Reap(int& exitCode);

  pid_t pid = -1;
  bool reaped = false;
  long reapedPeakKiB = 0;
  std::string outputPath;
  std::string errorPath;
};

// This process's environment without the named variables ("DISPLAY", ...).
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names);

// Full path of a program in the build's output folder (Morvic, MorvicX, MorvicGUI, ...).
std::string BinPath(const std::string& program);

// The rectangle of an RGB picture of the given width at (left, top).
std::vector<uint8_t> CropPicture(const std::vector<uint8_t>& rgb, int pictureWidth, int left, int top, int width,
                                 int height);

// Share of pixels (0..1) that differ between two equally sized RGB images by more than tolerance in any channel.
double DifferingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance = 0);
