#include "tests/support/x11/XHarness.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreXErrors(::Display*, XErrorEvent*) { return 0; }

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool TimedOut(Clock::time_point start, int timeoutMs) {
  return Clock::now() - start > std::chrono::milliseconds(timeoutMs);
}

std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

XServer::XServer(int widthIn, int heightIn) : width(widthIn), height(heightIn) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  std::string fd = std::to_string(pipeFds[1]);
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  serverPid = fork();
  if (serverPid == 0) {
    close(pipeFds[0]);
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  if (serverPid < 0) {
    close(pipeFds[0]);
    return;
  }
  std::string number;
  char c;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(pipeFds[0]);
  if (number.empty()) return;
  displayName = ":" + number;
  XSetErrorHandler(IgnoreXErrors);
  for (int attempt = 0; attempt < 50 && !connection; ++attempt) {
    connection = XOpenDisplay(displayName.c_str());
    if (!connection) Sleep(100);
  }
}

XServer::~XServer() {
  if (connection) XCloseDisplay(connection);
  if (serverPid > 0) {
    kill(serverPid, SIGTERM);
    waitpid(serverPid, nullptr, 0);
  }
}

std::string XServer::Title(Window window) const {
  if (!connection) return "";
  Atom netWmName = XInternAtom(connection, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(connection, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(connection, window, netWmName, 0, 4096, False, utf8, &type, &format, &items, &after, &data) ==
          Success &&
      data && type == utf8) {
    title.assign(reinterpret_cast<char*>(data), items);
  }
  if (data) XFree(data);
  if (!title.empty()) return title;
  char* name = nullptr;
  if (XFetchName(connection, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

std::vector<std::string> XServer::Titles() const {
  std::vector<std::string> titles;
  if (!connection) return titles;
  Window root = DefaultRootWindow(connection), parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(connection, root, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(connection, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      std::string title = Title(children[i]);
      if (!title.empty()) titles.push_back(title);
    }
  }
  if (children) XFree(children);
  return titles;
}

Window XServer::FindWindow(const std::string& title, int timeoutMs) const {
  return FindWindowTitled([&title](const std::string& seen) { return seen == title; }, timeoutMs);
}

Window XServer::FindWindowTitled(const std::function<bool(const std::string&)>& wanted, int timeoutMs) const {
  if (!connection) return 0;
  auto start = Clock::now();
  for (;;) {
    Window root = DefaultRootWindow(connection), parent;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    XSync(connection, False);
    if (XQueryTree(connection, root, &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(connection, children[i], &attributes) || attributes.map_state != IsViewable)
          continue;
        if (wanted(Title(children[i]))) found = children[i];
      }
    }
    if (children) XFree(children);
    if (found || TimedOut(start, timeoutMs)) return found;
    Sleep(50);
  }
}

bool XServer::WaitForTitle(const std::string& title, int timeoutMs) const {
  return FindWindow(title, timeoutMs) != 0;
}

bool XServer::ClientSize(Window window, int& w, int& h) const {
  XWindowAttributes attributes;
  if (!connection || !XGetWindowAttributes(connection, window, &attributes)) return false;
  w = attributes.width;
  h = attributes.height;
  return true;
}

bool XServer::WindowPosition(Window window, int& x, int& y) const {
  if (!connection) return false;
  Window child;
  return XTranslateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0, &x, &y, &child);
}

void XServer::KeyDown(const std::string& keysym) const {
  if (!connection) return;
  KeyCode code = XKeysymToKeycode(connection, XStringToKeysym(keysym.c_str()));
  XTestFakeKeyEvent(connection, code, True, CurrentTime);
  XSync(connection, False);
}

void XServer::KeyUp(const std::string& keysym) const {
  if (!connection) return;
  KeyCode code = XKeysymToKeycode(connection, XStringToKeysym(keysym.c_str()));
  XTestFakeKeyEvent(connection, code, False, CurrentTime);
  XSync(connection, False);
}

void XServer::TapKey(const std::string& keysym) const {
  KeyDown(keysym);
  Sleep(30);
  KeyUp(keysym);
}

void XServer::TapKeyBackToBack(const std::string& keysym) const {
  if (!connection) return;
  KeyCode code = XKeysymToKeycode(connection, XStringToKeysym(keysym.c_str()));
  XTestFakeKeyEvent(connection, code, True, CurrentTime);
  XTestFakeKeyEvent(connection, code, False, CurrentTime);
  XSync(connection, False);
}

void XServer::TypeText(const std::string& text) const {
  if (!connection) return;
  const KeyCode shift = XKeysymToKeycode(connection, XK_Shift_L);
  for (char c : text) {
    // Printable ASCII keysyms are the characters themselves.
    const KeySym wanted = static_cast<KeySym>(static_cast<unsigned char>(c));
    const KeyCode code = XKeysymToKeycode(connection, wanted);
    if (!code) continue;
    const bool shifted = XkbKeycodeToKeysym(connection, code, 0, 0) != wanted;
    if (shifted) XTestFakeKeyEvent(connection, shift, True, CurrentTime);
    XTestFakeKeyEvent(connection, code, True, CurrentTime);
    XTestFakeKeyEvent(connection, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(connection, shift, False, CurrentTime);
    XSync(connection, False);
    Sleep(5);
  }
}

void XServer::Focus(Window window) const {
  if (!connection) return;
  XSetInputFocus(connection, window, RevertToPointerRoot, CurrentTime);
  XSync(connection, False);
}

void XServer::CloseWindow(Window window) const {
  if (!connection) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(connection, window, False, NoEventMask, &event);
  XSync(connection, False);
}

void XServer::MoveCursor(int x, int y) const {
  if (!connection) return;
  XTestFakeMotionEvent(connection, DefaultScreen(connection), x, y, CurrentTime);
  XSync(connection, False);
}

void XServer::Click(int x, int y, int clicks) const {
  if (!connection) return;
  MoveCursor(x, y);
  for (int click = 0; click < clicks; ++click) {
    XTestFakeButtonEvent(connection, 1, True, CurrentTime);
    XTestFakeButtonEvent(connection, 1, False, CurrentTime);
    XSync(connection, False);
    Sleep(60);
  }
}

void XServer::CursorPosition(int& x, int& y) const {
  x = y = -1;
  if (!connection) return;
  Window root, child;
  int windowX, windowY;
  unsigned int mask;
  XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &x, &y, &windowX, &windowY, &mask);
}

std::vector<uint8_t> XServer::Screenshot() const {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 0);
  if (!connection) return rgb;
  XSync(connection, False);
  XImage* image = XGetImage(connection, DefaultRootWindow(connection), 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return rgb;
  auto shift = [](unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++s;
    }
    return s;
  };
  int redShift = shift(image->red_mask), greenShift = shift(image->green_mask), blueShift = shift(image->blue_mask);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      uint8_t* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      out[0] = static_cast<uint8_t>((pixel & image->red_mask) >> redShift);
      out[1] = static_cast<uint8_t>((pixel & image->green_mask) >> greenShift);
      out[2] = static_cast<uint8_t>((pixel & image->blue_mask) >> blueShift);
    }
  XDestroyImage(image);
  return rgb;
}

bool XServer::SavePng(const std::vector<uint8_t>& rgb, int w, int h, const std::string& path) {
  std::string ppm = path + ".ppm";
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  }
  std::string command = "convert '" + ppm + "' '" + path + "' 2>/dev/null";
  bool ok = std::system(command.c_str()) == 0;
  std::remove(ppm.c_str());
  return ok;
}

std::vector<uint8_t> XServer::LoadPng(const std::string& path, int w, int h) {
  int gotWidth = 0, gotHeight = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &gotWidth, &gotHeight, &channels, 3);
  if (!data) return {};
  std::vector<uint8_t> rgb;
  if (gotWidth == w && gotHeight == h) rgb.assign(data, data + static_cast<size_t>(w) * h * 3);
  stbi_image_free(data);
  return rgb;
}

std::vector<uint8_t> CropPicture(const std::vector<uint8_t>& rgb, int pictureWidth, int left, int top, int width,
                                 int height) {
  std::vector<uint8_t> part;
  part.reserve(static_cast<size_t>(width) * height * 3);
  const int pictureHeight = pictureWidth > 0 ? static_cast<int>(rgb.size() / 3 / static_cast<size_t>(pictureWidth)) : 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      if (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight) {
        part.insert(part.end(), {0, 0, 0});
        continue;
      }
      size_t at = (static_cast<size_t>(y) * pictureWidth + x) * 3;
      part.insert(part.end(), rgb.begin() + static_cast<long>(at), rgb.begin() + static_cast<long>(at) + 3);
    }
  return part;
}

Process::Process(const XServer& server, const std::string& program, const std::string& workingDirectory,
                 const std::vector<std::string>& extraEnvironment, const std::vector<std::string>& arguments) {
  std::vector<std::string> environment = EnvironmentWithout({"DISPLAY", "SDL_VIDEODRIVER"});
  environment.push_back("DISPLAY=" + server.DisplayName());
  environment.push_back("SDL_VIDEODRIVER=x11");
  for (const std::string& extra : extraEnvironment) environment.push_back(extra);
  Start(program, arguments, workingDirectory, environment, false);
}

Process::Process(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingDirectory, const std::vector<std::string>& environment) {
  Start(program, arguments, workingDirectory, environment, true);
}

void Process::Start(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingDirectory, std::vector<std::string> environment, bool separateErrors) {
  char pattern[] = "/tmp/morvic-output-XXXXXX";
  int outputFd = mkstemp(pattern);
  if (outputFd < 0) return;
  outputPath = pattern;
  int errorFd = outputFd;
  if (separateErrors) {
    char errorPattern[] = "/tmp/morvic-errors-XXXXXX";
    errorFd = mkstemp(errorPattern);
    if (errorFd < 0) {
      close(outputFd);
      return;
    }
    errorPath = errorPattern;
  }

  std::vector<std::string> argumentList{program};
  argumentList.insert(argumentList.end(), arguments.begin(), arguments.end());

  pid = fork();
  if (pid == 0) {
    dup2(outputFd, STDOUT_FILENO);
    dup2(errorFd, STDERR_FILENO);
    if (chdir(workingDirectory.c_str()) != 0) _exit(126);
    std::vector<char*> argv = CStrings(argumentList);
    std::vector<char*> envp = CStrings(environment);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(outputFd);
  if (errorFd != outputFd) close(errorFd);
}

Process::~Process() {
  if (pid > 0 && !reaped) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (!outputPath.empty()) std::remove(outputPath.c_str());
  if (!errorPath.empty()) std::remove(errorPath.c_str());
}

bool Process::Reap(int& exitCode) {
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, WNOHANG, &usage) != pid) return false;
  reaped = true;
  reapedPeakKiB = usage.ru_maxrss;
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool Process::Wait(int timeoutMs, int& exitCode) {
  if (pid <= 0) return false;
  auto start = Clock::now();
  for (;;) {
    if (reaped || Reap(exitCode)) return true;
    if (TimedOut(start, timeoutMs)) return false;
    Sleep(20);
  }
}

bool Process::Running() {
  if (pid <= 0 || reaped) return false;
  int exitCode = 0;
  return !Reap(exitCode);
}

long Process::PeakResidentKiB() const {
  if (pid <= 0) return 0;
  if (reaped) return reapedPeakKiB;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string Process::Output() const { return FileText(outputPath) + (errorPath.empty() ? "" : FileText(errorPath)); }

std::string Process::ErrorOutput() const { return errorPath.empty() ? "" : FileText(errorPath); }

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    std::string entry = *variable;
    bool dropped = false;
    for (const std::string& name : names) dropped = dropped || entry.rfind(name + "=", 0) == 0;
    if (!dropped) environment.push_back(entry);
  }
  return environment;
}

std::string BinPath(const std::string& program) { return std::string(MORVIC_BIN_DIR) + "/" + program; }

double DifferingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
  if (a.size() != b.size() || a.empty()) return 1.0;
  size_t differing = 0, pixels = a.size() / 3;
  for (size_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int(a[i * 3 + c]) - int(b[i * 3 + c])) > tolerance) {
        ++differing;
        break;
      }
    }
  }
  return static_cast<double>(differing) / static_cast<double>(pixels);
}
